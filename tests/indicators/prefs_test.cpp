// The preference files: their bytes, how they are read back by name, which
// constants a kind of ticker gets, the selection sets' order, and saves that
// replace a file only once the new one is complete.
#include "indicators/prefs.h"
#include "indicators/bands.h"
#include "market/colors.h"
#include "platform/base/le.h"
#include "tests/indicators/customfile.h"
#include "tests/indicators/indicatorhome.h"

#include <cstring>

namespace lltest {
namespace {

// These are positions for library[...], which also place the record in a saved file: "ST MA" at 41
// has its name at byte 6 + 16 * 41. The class numbers given to GetIndicator further down are a
// different numbering.
constexpr int kVolatility = 0, kUpperBB = 12, kLowerBB = 13, kMacd = 39, kStMa = 41;

// A stocks.prf of the version with the records (name, count, values).
struct PrefRecord {
    // At most 16 bytes, since TkrPrefBytes copies the whole name into a 16-byte field and a longer
    // one would run into the next field.
    std::string name;
    // Written as given and not taken from values.size(), so a test can state a count that differs
    // from the values it supplies.
    int count;
    // Values past the version's column count are dropped, and absent ones stay zero in the file.
    std::vector<int16_t> values;
};
// Lays out three shorts (major, minor, n), then all names, all counts and the values column by
// column. A full version 2 file of 61 records takes 6 + 61 * (16 + 2 + 24) = 2568 bytes, a version
// 1 record only 16 + 2 + 6.
std::string TkrPrefBytes(int major, int minor, const std::vector<PrefRecord>& records) {
    const size_t n = records.size(), columns = major >= 2 ? 12 : 3;
    std::string bytes(6 + n * (16 + 2 + 2 * columns), '\0');
    ll::StoreI16(bytes.data(), static_cast<int16_t>(major));
    ll::StoreI16(bytes.data() + 2, static_cast<int16_t>(minor));
    ll::StoreI16(bytes.data() + 4, static_cast<int16_t>(n));
    for (size_t i = 0; i < n; ++i) {
        std::memcpy(bytes.data() + 6 + 16 * i, records[i].name.c_str(), records[i].name.size());
        ll::StoreI16(bytes.data() + 6 + 16 * n + 2 * i, static_cast<int16_t>(records[i].count));
        // The stride between two values of one record is n shorts. With n = 61, value 1 of record
        // 39 lies at 6 + 18 * 61 + 2 * (61 + 39) = 1304.
        for (size_t v = 0; v < records[i].values.size() && v < columns; ++v)
            ll::StoreI16(bytes.data() + 6 + 18 * n + 2 * (v * n + i), records[i].values[v]);
    }
    return bytes;
}

class PreferenceTest : public IndicatorHome {
protected:
    const short first = Bday(4, 1, 2010);

    // Flat bars do for the tests that only look at constants. VAR has varying bars, so that a
    // changed constant shows up as a changed value.
    void SetUp() override {
        db.Bars("STK", ctStock, first, std::vector<Bar>(300, Flat(10)));
        db.Bars("NDX", ctIndex, first, std::vector<Bar>(300, Flat(10)));
        db.Bars("VAR", ctStock, first, RandomBars(300, 7));
    }
    static int Value(Indicator* indicator, int k = 0) {
        Constant c[kMaxConstants];
        indicator->GetConstant(c);
        return c[k].value;
    }
    // Reads all constants before changing one, because SetConstant takes the whole array and the
    // others must keep their values.
    static void SetValue(Indicator* indicator, int k, int value) {
        Constant c[kMaxConstants];
        indicator->GetConstant(c);
        c[k].value = value;
        indicator->SetConstant(c);
    }
};

TEST_F(PreferenceTest, SavedFilesHoldTheRecordsColumnByColumn) {
    TickerPtr t = Open("STK");
    IndicatorLibrary library;
    library.SetTicker(t.get());
    library.SaveTkrPrefs();

    const std::string stocks = readFile(homeFile("stocks.prf"));
    ASSERT_EQ(stocks.size(), 2568u);
    // Little-endian shorts: version 2, 0, then 0x3D = 61 records. The explicit length keeps the
    // zero bytes, at which a plain literal would end.
    EXPECT_EQ(stocks.substr(0, 6), std::string("\x02\x00\x00\x00\x3D\x00", 6));
    EXPECT_EQ(stocks.substr(6, 16), std::string("Volatility\0\0\0\0\0\0", 16));
    EXPECT_EQ(stocks.substr(6 + 16 * 41, 16), std::string("ST MA\0\0\0\0\0\0\0\0\0\0\0", 16));
    // The counts start at 6 + 16 * 61 = 982, and MACD is record 39: 982 + 78 = 1060.
    EXPECT_EQ(stocks.substr(1060, 2), std::string("\x03\x00", 2));  // MACD's count
    // The first value column starts at 6 + 18 * 61 = 1104, so MACD's is at 1182. Its next two
    // follow 122 bytes apart, one column of 61 shorts each: 12, 25, 9.
    EXPECT_EQ(stocks.substr(1182, 2), std::string("\x0C\x00", 2));
    EXPECT_EQ(stocks.substr(1304, 2), std::string("\x19\x00", 2));
    EXPECT_EQ(stocks.substr(1426, 2), std::string("\x09\x00", 2));

    const std::string chart = readFile(homeFile("global.prf"));
    // Each record has a name and five shorts (selected, position, three pens): 6 + 61 * (16 + 10)
    // = 1592.
    ASSERT_EQ(chart.size(), 1592u);
    EXPECT_EQ(chart.substr(0, 6), std::string("\x02\x00\x00\x00\x3D\x00", 6));
    EXPECT_EQ(chart.substr(6 + 16 * 14, 16), std::string("Upper MA\0\0\0\0\0\0\0\0", 16));
    EXPECT_EQ(ll::LoadI16(chart.data() + 982 + 2 * 14), 0);          // "Upper MA" not selected
    EXPECT_EQ(ll::LoadI16(chart.data() + 1104 + 2 * 14), 14);        // its position
    EXPECT_EQ(chart.substr(1226), std::string(3 * 2 * 61, '\xFF'));  // every pen the default
}

TEST_F(PreferenceTest, RecordsAreMatchedByNameWithTheSameNumberOfConstants) {
    // The records are neither complete nor in the library's order, so only the name can match
    // them, and "st ma" shows that case does not count.
    writeFile(homeFile("stocks.prf"), TkrPrefBytes(2, 0,
                                                   {{"st ma", 1, {30}},
                                                    {"Volatility", 2, {50, 1}},  // another count: ignored
                                                    {"Unknown", 1, {9}},
                                                    {"MACD", 3, {5, 30, 4}},
                                                    {"ST MA", 1, {40}}}));  // a later duplicate: ignored
    TickerPtr t = Open("STK");
    IndicatorLibrary library;
    library.SetTicker(t.get());
    EXPECT_EQ(Value(library[kStMa]), 30);
    // The built-in value: a record with the wrong count is skipped whole, not applied in part.
    EXPECT_EQ(Value(library[kVolatility]), 21);
    EXPECT_EQ(Value(library[kMacd], 0), 5);
    EXPECT_EQ(Value(library[kMacd], 1), 30);
    EXPECT_EQ(Value(library[kMacd], 2), 4);
    EXPECT_STREQ(library[kStMa]->GetClassNameA(), "30d ST MA");
}

TEST_F(PreferenceTest, AVersionOneFileSuppliesThreeValues) {
    writeFile(homeFile("stocks.prf"), TkrPrefBytes(1, 0, {{"MACD", 3, {5, 30, 4}}, {"ST MA", 1, {30}}}));
    ASSERT_EQ(readFile(homeFile("stocks.prf")).size(), 6u + 2 * (16 + 2 + 6));
    TickerPtr t = Open("STK");
    IndicatorLibrary library;
    library.SetTicker(t.get());
    EXPECT_EQ(Value(library[kMacd], 2), 4);
    EXPECT_EQ(Value(library[kStMa]), 30);
    // A version above 2.0 is not read.
    writeFile(homeFile("stocks.prf"), TkrPrefBytes(2, 1, {{"ST MA", 1, {60}}}));
    // Binding the same ticker again rereads the file. The rejected one must lead back to the
    // built-in 21, not leave the 30 of the earlier bind.
    library.SetTicker(t.get());
    EXPECT_EQ(Value(library[kStMa]), 21);
}

// Point and figure keeps nine constants; a version 1.0 file holds three.
TEST_F(PreferenceTest, AVersionOneFileSetsThreeOfThePointAndFigureBoxSizes) {
    constexpr int kPtFig = 11;
    // The count says nine although the file has room for three values, so the record still matches
    // an indicator with nine constants.
    writeFile(homeFile("stocks.prf"), TkrPrefBytes(1, 0, {{"PtFig", 9, {3, 5, 9}}}));
    TickerPtr t = Open("STK");
    IndicatorLibrary library;
    library.SetTicker(t.get());
    // The first three come from the file. The other six are not in it and must keep their built-in
    // values instead of turning into zeros.
    const int expected[] = {3, 5, 9, 32, 128, 256, 512, 3, 24};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(Value(library[kPtFig], k), expected[k]) << k;
}

TEST_F(PreferenceTest, AKindWithoutAFileHasTheBuiltInConstants) {
    writeFile(homeFile("stocks.prf"), TkrPrefBytes(2, 0, {{"ST MA", 1, {30}}}));
    TickerPtr stock = Open("STK"), index = Open("NDX");
    IndicatorLibrary library;
    library.SetTicker(stock.get());
    ASSERT_EQ(Value(library[kStMa]), 30);
    // There is no index.prf yet, so the 30 read for the stock must not carry over to the index.
    library.SetTicker(index.get());
    EXPECT_EQ(Value(library[kStMa]), 21);
    library.SaveTkrPrefs();
    // The save goes to the file of the kind bound at that moment. The offset is "ST MA" in the
    // first value column, 6 + 18 * 61 + 2 * 41 = 1186.
    EXPECT_EQ(ll::LoadI16(readFile(homeFile("index.prf")).data() + 6 + 18 * 61 + 2 * kStMa), 21);
    // Binding the stock again reads its file again.
    library.SetTicker(stock.get());
    EXPECT_EQ(Value(library[kStMa]), 30);
}

TEST_F(PreferenceTest, ConstantsAndPensGoBackToTheirFiles) {
    TickerPtr t = Open("STK");
    {
        IndicatorLibrary library;
        library.SetTicker(t.get());
        // The constant belongs to the ticker kind's file, the pens set next to global.prf.
        SetValue(library[kStMa], 0, 30);
        library[kStMa]->SetPenColors(3, GetTOVSysColorIndex(11), -1);  // pen 2 as the default
        library.SaveTkrPrefs();
    }
    const std::string chart = readFile(homeFile("global.prf"));
    EXPECT_EQ(ll::LoadI16(chart.data() + 1226 + 2 * kStMa), 3);
    // The second pen column starts 2 * 61 bytes after the first, at 1348. A pen set to its own
    // default colour is stored as -1, not as that colour's index.
    EXPECT_EQ(ll::LoadI16(chart.data() + 1348 + 2 * kStMa), -1);
    AttachIndicatorLibrary();  // a new process
    IndicatorLibrary library;
    // No kind bound yet: built-in constants, default pens.
    EXPECT_EQ(Value(library[kStMa]), 21);
    library.SetTicker(t.get());
    EXPECT_EQ(Value(library[kStMa]), 30);
    int pens[3];
    library[kStMa]->GetPenColors(&pens[0], &pens[1], &pens[2]);
    EXPECT_EQ(pens[0], 3);
    // The third pen was set to -1, and reading it back gives the default colour's index in place
    // of the -1.
    EXPECT_EQ(pens[2], GetTOVSysColorIndex(12));
}

TEST_F(PreferenceTest, SetsKeepTheirOrderAndPutIndicatorsTheyDoNotKnowLast) {
    {
        IndicatorLibrary library;
        // Indicator 5 trades places with the one at position 0, giving 5, 1, 2, 3, 4, 0, 6 and so
        // on; nothing in between shifts.
        library.SetIndOrder(5, 0, 0);
        EXPECT_EQ(library.GetFirstIndID(0), 5);
        EXPECT_EQ(library.GetNextIndID(0), 1);
        for (int k = 2; k < 5; ++k) EXPECT_EQ(library.GetNextIndID(0), k);
        EXPECT_EQ(library.GetNextIndID(0), 0);   // where 5 was
        EXPECT_EQ(library.GetFirstIndID(1), 0);  // the print set is its own
        SaveChartPrefs();
        // Takes the remaining 55 ids, 6 to 60. The count comes out only if neither starting the
        // print set nor the save moved this set's place. Past the end the answer stays -1.
        for (int k = 6; k < 61; ++k) library.GetNextIndID(0);
        EXPECT_EQ(library.GetNextIndID(0), -1);
        EXPECT_EQ(library.GetNextIndID(0), -1);
    }
    for (const char* rule : {"a.rul", "b.rul"}) writeFile(homeFile(rule), "rule");
    // The two custom indicators become 61 and 62. The global.prf saved above has no record of
    // them.
    writeFile(homeFile("rwkind.def"), CustomFileBytes(2, {{"Alpha", "a.rul"}, {"Beta", "b.rul"}}));
    AttachIndicatorLibrary();
    IndicatorLibrary library;
    std::vector<int> order;
    // Id 0 is a valid indicator, so only a negative id ends the walk.
    for (int id = library.GetFirstIndID(0); id >= 0; id = library.GetNextIndID(0)) order.push_back(id);
    ASSERT_EQ(order.size(), 63u);
    EXPECT_EQ(order[0], 5);
    EXPECT_EQ(order[5], 0);
    EXPECT_EQ(order[61], 61);
    EXPECT_EQ(order[62], 62);
    // An indicator without a record in the file counts as selected.
    EXPECT_EQ(library.isSelected(62, 0), 1);
}

TEST_F(PreferenceTest, SavesReplaceAFileOnlyOnceTheNewOneIsComplete) {
    TickerPtr t = Open("STK");
    // One record, 48 bytes, where a completed save writes all 61, so equal bytes below prove that
    // the file was not touched.
    const std::string old = TkrPrefBytes(2, 0, {{"ST MA", 1, {30}}});
    writeFile(homeFile("stocks.prf"), old);
    for (KillCall call : {KillCall::Write, KillCall::Fsync, KillCall::Rename}) {
        const KillRun run = RunKilledAt(call, 1, [&] {
            IndicatorLibrary library;
            library.SetTicker(t.get());
            library.SaveTkrPrefs();
        });
        // Makes sure the run really reached the call; otherwise the comparison would say nothing
        // about being interrupted there.
        EXPECT_TRUE(run.killed);
        EXPECT_EQ(readFile(homeFile("stocks.prf")), old);
    }
    // A file that cannot be replaced is a failure.
    ASSERT_EQ(mkdir(homeFile("print.prf").c_str(), 0755), 0);
    IndicatorLibrary library;
    EXPECT_EQ(SavePrintPrefs(), 0);
    EXPECT_GT(SaveChartPrefs(), 0);
}

TEST_F(PreferenceTest, ConstantsThatFeedAnotherIndicatorDropItsValues) {
    TickerPtr t = Open("VAR");
    // The second library supplies the reference: it gets the same constants and computes its
    // values with them.
    IndicatorLibrary library, fresh;
    library.SetTicker(t.get());
    fresh.SetTicker(t.get());
    const short day = static_cast<short>(first + 250);

    // The Bollinger pair shares its constants; the pair's values go too.
    Indicator* lower = library[kLowerBB];
    // This read makes the indicator compute its values under the old constants; without it there
    // would be nothing stale to drop.
    const float before = lower->GetUserValue1(day);
    Constant c[kMaxConstants];
    library[kUpperBB]->GetConstant(c);
    c[0].value = 10;
    c[1].value = 3;
    library[kUpperBB]->SetConstant(c);
    EXPECT_EQ(Value(lower, 0), 10);
    EXPECT_EQ(Value(lower, 1), 3);
    fresh[kLowerBB]->SetConstant(c);
    // Guards the next check: if the new constants gave the same value, equality would not show
    // that the old values were dropped.
    EXPECT_NE(lower->GetUserValue1(day), before);
    EXPECT_EQ(lower->GetUserValue1(day), fresh[kLowerBB]->GetUserValue1(day));

    // The Stochastic's constant, by either form, drops SK-SD's values.
    Indicator* stochastic = library.GetIndicator(27);
    Indicator* sksd = library.GetIndicator(26);
    for (bool arrayForm : {true, false}) {
        const float old = sksd->GetUserValue2(day);
        Constant k[kMaxConstants];
        stochastic->GetConstant(k);
        // Changes the constant on both passes: whatever it was becomes 5, and a 5 becomes 21.
        k[0].value = k[0].value == 5 ? 21 : 5;
        if (arrayForm)
            stochastic->SetConstant(k);
        else
            stochastic->SetConstant(k[0], k[1], k[2]);
        // The reference takes the array form on both passes, so the second pass compares the two
        // forms with each other.
        fresh.GetIndicator(27)->SetConstant(k);
        EXPECT_NE(sksd->GetUserValue2(day), old) << arrayForm;
        EXPECT_EQ(sksd->GetUserValue2(day), fresh.GetIndicator(26)->GetUserValue2(day)) << arrayForm;
    }
}

TEST_F(PreferenceTest, ATOVBandForgetsItsAnchorWhenBound) {
    TickerPtr t = Open("VAR");
    IndicatorLibrary library;
    library.SetTicker(t.get());
    Indicator* upper = library.GetIndicator(42);
    const short day = static_cast<short>(first + 280);
    const float band = upper->GetUserValue1(day);
    // The band keeps its anchor date in its first constant.
    EXPECT_EQ(Value(upper), day);  // the first request anchors
    EXPECT_GT(band, library.GetIndicator(2)->GetUserValue1(day));
    library.SetTicker(t.get());
    // The largest 32-bit int stands for a band with no anchor.
    EXPECT_EQ(Value(upper), 2147483647);
    // Asked at another date, it fits there as a band never asked before.
    IndicatorLibrary fresh;
    fresh.SetTicker(t.get());
    const short early = static_cast<short>(first + 30);
    EXPECT_EQ(upper->GetUserValue1(early), fresh.GetIndicator(42)->GetUserValue1(early));
    // The band's ratio to indicator 2 differs between the two anchors. If it did not, the equality
    // above would hold even for a band that had kept its old anchor.
    EXPECT_NE(upper->GetUserValue1(early) / library.GetIndicator(2)->GetUserValue1(early),
              band / library.GetIndicator(2)->GetUserValue1(day));
}

}  // namespace
}  // namespace lltest
