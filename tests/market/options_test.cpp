// Option series on a real table in the equity directory, the underlying and
// base map in the suite home's "tovopt.ini", and the expiration dates of
// months whose third Friday or first day is a holiday.
#include "market/options.h"

#include "market/calendar.h"
#include "market/datetext.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/files.h"
#include "tests/support/testdb.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Exercises option series records, the table that holds them, the base and market settings, and
// the expiration date calculation. Records built here go into an OptionSeries, and Walk turns what
// the table returns into one string, so that order, content and number of records are compared at
// once. The settings tests write through the library or straight into "tovopt.ini" and read back
// through the getters. The fixture sets the equity directory before a table is opened, as the
// table is created there.
OptionDesc Series(const char* base, char month, char strike, const char* year, float price) {
    OptionDesc d;
    std::strcpy(d.OptBase, base);
    d.MonCode = month;
    d.StrikeCode = strike;
    std::strcpy(d.ExpYear, year);
    d.ExpDate = 6700;
    d.StrikePrice = price;
    return d;
}

// The series of a base as "symbol/year/price" in table order.
std::string Walk(OptionSeries& table, const char* base) {
    std::string text;
    OptionDesc d;
    // Room for a three-letter base, the month code, the strike code and the terminator.
    char symbol[6];
    // First positions the table on the base and Next carries on from there, ending when the base's
    // series end and not at the end of the table.
    for (int found = table.First(base, &d); found; found = table.Next(&d)) {
        d.OptionSymbol(symbol);
        if (!text.empty()) text += " ";
        // The price loses its fraction here, so series to be told apart by price need different
        // whole prices.
        text += std::string(symbol) + "/" + d.ExpYear + "/" + std::to_string(int(d.StrikePrice));
    }
    return text;
}

class OptionsTest : public lltest::SuiteHomeTest {
protected:
    OptionsTest() { db.Equity({"equity/"}); }

    // Built before the constructor body runs, so the body can already set the equity directory on
    // it.
    lltest::TestDb db{home()};
};
;

TEST(OptionDescTest, NewRecordsAreActiveAndNameTheirSeries) {
    OptionDesc d;
    EXPECT_STREQ(d.OptBase, "");
    EXPECT_EQ(d.IsActive(), 1);
    d.SetActive(0);
    EXPECT_EQ(int{d.Active}, 0);  // a packed field: read by value

    d = Series("IBM", 'L', 'T', "98", 100);
    char symbol[6];
    d.OptionSymbol(symbol);
    EXPECT_STREQ(symbol, "IBMLT");
    // 'A' and 'L' are the two ends of the call months, and 'M' is the first put month.
    EXPECT_EQ(d.CallOrPut(), 'C');
    d.MonCode = 'M';
    EXPECT_EQ(d.CallOrPut(), 'P');
    d.MonCode = 'A';
    EXPECT_EQ(d.CallOrPut(), 'C');
}

TEST_F(OptionsTest, SeriesAddReplaceDeleteAndWalkByBase) {
    OptionSeries table(4);
    ASSERT_FALSE(table.isBad());
    EXPECT_GT(table.GetSeriesIndex(), 0);
    EXPECT_GT(TOV_Access((db.EquityPath() + "tovopt.adf").c_str()), 0);

    // Added out of order: the walk sorts by month and strike code and then by year. "IB" is a
    // prefix of "IBM" and "IBQ" a neighbour, which shows that a walk matches the whole base.
    OptionDesc adds[] = {Series("IBM", 'C', 'T', "98", 100), Series("IBM", 'A', 'T', "98", 100),
                         Series("IBM", 'A', 'T', "99", 105), Series("IBQ", 'A', 'A', "98", 5),
                         Series("IB", 'B', 'B', "98", 1)};
    for (OptionDesc& d : adds) ASSERT_TRUE(table.AddToSeries(&d));
    EXPECT_EQ(Walk(table, "IBM"), "IBMAT/98/100 IBMAT/99/105 IBMCT/98/100");
    EXPECT_EQ(Walk(table, "IB"), "IBBB/98/1");

    // Base, month, strike and year equal an existing record, so its price goes from 100 to 110 and
    // no fourth entry appears.
    OptionDesc replaced = Series("IBM", 'A', 'T', "98", 110);
    ASSERT_TRUE(table.AddToSeries(&replaced));
    EXPECT_EQ(Walk(table, "IBM"), "IBMAT/98/110 IBMAT/99/105 IBMCT/98/100");

    // Deleting a series that is not there fails, whereas DelAllSeries below succeeds for a base
    // without any.
    OptionDesc absent = Series("IBM", 'X', 'T', "98", 1);
    EXPECT_FALSE(table.DelFromSeries(&absent));
    ASSERT_TRUE(table.DelFromSeries(&adds[0]));
    EXPECT_EQ(Walk(table, "IBM"), "IBMAT/98/110 IBMAT/99/105");

    EXPECT_TRUE(table.DelAllSeries("IBM"));
    EXPECT_EQ(Walk(table, "IBM"), "");
    EXPECT_EQ(Walk(table, "IBQ"), "IBQAA/98/5");
    EXPECT_TRUE(table.DelAllSeries("NONE"));
}

TEST_F(OptionsTest, AMissingTableIsCreatedAndReadOnlySeriesRefuseWrites) {
    {
        OptionSeries reader;  // creates the empty table first
        ASSERT_FALSE(reader.isBad());
        OptionDesc d = Series("IBM", 'A', 'T', "98", 100);
        EXPECT_FALSE(reader.AddToSeries(&d));
        // The refused add left nothing behind, so the table is still empty.
        EXPECT_FALSE(reader.First("IBM", &d));
    }
    {
        // The inner scopes close each table before the next one opens it in another mode.
        OptionSeries writer(2);
        OptionDesc d = Series("IBM", 'A', 'T', "98", 100);
        ASSERT_TRUE(writer.AddToSeries(&d));
    }
    OptionSeries reader(1);
    OptionDesc d = Series("IBM", 'A', 'T', "98", 100);
    EXPECT_FALSE(reader.DelFromSeries(&d));
    // Fails because of the mode, and the walk below still finds the record.
    EXPECT_FALSE(reader.DelAllSeries("IBM"));
    EXPECT_EQ(Walk(reader, "IBM"), "IBMAT/98/100");
}

TEST_F(OptionsTest, BasesAndMarketsLiveInTheHomeSettingsFile) {
    char bases[41], market[3];
    int leap = -1;
    // Without an entry in the file, the base is the first three letters of the underlying and the
    // market is "CB".
    GetBasesByUnderlying("MSFT", bases);
    EXPECT_STREQ(bases, "MSF");
    GetOptionMarket("MSQ", market, &leap);
    EXPECT_STREQ(market, "CB");
    EXPECT_EQ(leap, 0);

    SetBaseByUnderlying("IBM", "IBM", "NY", 0);
    // A null market is stored as "CB". Each call keeps two entries: the underlying's list of
    // bases, and the base's own line with underlying, market and leap mark.
    SetBaseByUnderlying("IBM", "VIB", nullptr, 1);
    SetBaseByUnderlying("IBM", "IBM", "NY", 0);   // already listed
    SetBaseByUnderlying("IBM", "LONG", "NY", 0);  // longer than a base
    GetBasesByUnderlying("IBM", bases);
    EXPECT_STREQ(bases, "IBM;VIB");
    GetOptionMarket("IBM", market, &leap);
    EXPECT_STREQ(market, "NY");
    EXPECT_EQ(leap, 0);
    GetOptionMarket("VIB", market, &leap);
    EXPECT_STREQ(market, "CB");
    EXPECT_EQ(leap, 1);

    std::string file = lltest::readFile(homeFile("tovopt.ini"));
    EXPECT_NE(file.find("IBM=IBM;VIB"), std::string::npos) << file;
    EXPECT_NE(file.find("VIB=IBM;CB;Leap"), std::string::npos) << file;

    // Removes the base from the list and its own line as well, so the market of "IBM" falls back
    // from "NY" to "CB".
    RemoveBaseByUnderlying("IBM", "IBM");
    GetBasesByUnderlying("IBM", bases);
    EXPECT_STREQ(bases, "VIB");
    GetOptionMarket("IBM", market, &leap);
    EXPECT_STREQ(market, "CB");
    // With the last base gone the underlying's key disappears too, rather than staying with an
    // empty value.
    RemoveBaseByUnderlying("IBM", "VIB");
    file = lltest::readFile(homeFile("tovopt.ini"));
    EXPECT_EQ(file.find("IBM="), std::string::npos) << file;
    EXPECT_EQ(file.find("VIB="), std::string::npos) << file;
}

// The value is underlying, market and leap mark, split at semicolons. The mark must be the whole
// word in any case, so "Leaps" does not count, and a fourth field is ignored. An empty market
// gives "CB", and a long one is cut to the two letters that fit the buffer.
TEST_F(OptionsTest, MarketTextsFromTheFileAreReadWithinTheirWidth) {
    struct Case {
        const char* value;
        const char* market;
        int leap;
    } cases[] = {
        {"IBM;NY;LEAP", "NY", 1}, {"IBM;NY;leap;more", "NY", 1}, {"IBM", "CB", 0},
        {"IBM;;Leap", "CB", 1},   {"IBM;NYSEWIDE;x", "NY", 0},   {"IBM;NY;Leaps", "NY", 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WritePrivateProfileString("Option-Underlying", "XYZ", c.value, homeFile("tovopt.ini").c_str()));
        char market[3];
        // Starts at neither valid answer, so a call that leaves it unset shows.
        int leap = -1;
        GetOptionMarket("XYZ", market, &leap);
        EXPECT_STREQ(market, c.market) << c.value;
        EXPECT_EQ(leap, c.leap) << c.value;
    }
}

// In March 1998 the Fridays are 6, 13 and 20, so the 20th is expected. In April 2003 they are 4,
// 11 and 18, and the holiday on the 18th moves the date to the 17th. Two-digit years are taken as
// 98 for 1998 and 3 for 2003.
TEST_F(OptionsTest, ExpirationIsTheThirdFridayOrTheDayBeforeAHoliday) {
    struct Case {
        int month, year;
        int day, dayMonth, dayYear;
    } cases[] = {
        {3, 98, 20, 3, 1998},    // the 1st a Sunday
        {8, 1998, 21, 8, 1998},  // the 1st a Saturday
        {4, 3, 17, 4, 2003},     // Good Friday 18 April: the Thursday before
        {1, 99, 15, 1, 1999},    // the 1st a Friday holiday still starts the first week
        {4, 2014, 17, 4, 2014},  // Good Friday again
        {6, 2049, 18, 6, 2049},
    };
    for (const Case& c : cases) {
        // The expected date passes through dmy_to_j and ctbday, so both sides are the same kind of
        // day number.
        int expected = ctbday(static_cast<short>(dmy_to_j(c.day, c.dayMonth, c.dayYear)));
        EXPECT_EQ(Get3rdFridayDate(c.month, c.year), expected) << c.month << "/" << c.year;
    }
}

}  // namespace
