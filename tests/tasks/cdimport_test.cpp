// The CD import and advanced delete passes on real files: the comparison
// texts, the price and volume averages, the screens over a read-only fixture
// CD, the copy into the equity directory, the rule screen through the real
// rule library, and the delete with its list changes.
#include "tasks/cdimport.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/message.h"
#include "rules/fields.h"
#include "tasks/internal/cdnames.h"
#include "tests/rules/rulehome.h"
#include "tests/support/listener.h"
#include "tests/support/pricefields.h"
#include "tests/tasks/cdhome.h"

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

using lltest::CdHome;
using lltest::CdTicker;
using lltest::Listener;

// The text is read loosely past its first character. For 5 against 5, ">" gives 0 while both ">="
// and ">x" give 1, so a second character that is not "=" still lets equality through. A text with
// no known comparison, such as "!" or an empty one, gives 0.
TEST(ConditionMet, ComparisonTexts) {
    struct Case {
        double value, limit;
        const char* text;
        int result;
    } cases[] = {{5, 5, ">", 0}, {5, 5, ">=", 1}, {5, 5, ">x", 1}, {5, 5, "<=", 1}, {4, 5, "<", 1},
                 {5, 5, "<", 0}, {5, 5, "=", 1},  {5, 5, "!", 0},  {5, 5, "", 0},   {6, 5, ">", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(ConditionMet(c.value, c.limit, c.text), c.result) << c.value << ' ' << c.text << ' ' << c.limit;
}

// The CD's spelling of a name, where it is given and opens, is the file that
// opening the program's spelling picks, whatever the case mix of the folder.
class CdNames : public lltest::SuiteHomeTest {};

TEST_F(CdNames, AGivenSpellingIsTheFileThePathResolvesTo) {
    struct Case {
        std::vector<const char*> files;
        const char* wanted;
        bool given;              // a spelling other than the name as written
        bool backslash = false;  // the folder ends with the suite's separator
    } cases[] = {
        {{"IBM.DTA"}, "IBM.dta", true},
        {{"IBM.DTA", "IBM.dta"}, "IBM.dta", false},
        {{"ibm.dta", "IBM.DTA", "Ibm.Dta"}, "IBM.dta", true},
        {{"ibm.dta", "Ibm.Dta"}, "IBM.dta", true},  // given, yet it does not open
        {{"IBM.DTA"}, "ibm.DTA", true},
        {{"IBM.DTA"}, "IBM.DTA", false},
        {{"IBMX.DTA", "IB.DTA"}, "IBM.dta", true},
        {{"IBM.DTA", "IBM.dta"}, "IBM.dta", false, true},
    };
    // Each case gets a numbered folder of its own (cd1/, cd2/ and so on), so the spellings left by
    // one case cannot be matched by the next.
    int n = 0;
    for (const Case& c : cases) {
        const std::string folder = homeFile("cd" + std::to_string(++n) + "/");
        mkdir(folder.c_str(), 0755);
        for (const char* file : c.files) lltest::writeFile(folder + file, file);
        // The last slash is swapped for a backslash, so "cd8/" is passed as "cd8\". The exact name
        // must still be found there, which leaves the result empty.
        const std::string written = c.backslash ? folder.substr(0, folder.size() - 1) + "\\" : folder;
        const std::string given = CdFilePath(written.c_str(), c.wanted);
        EXPECT_EQ(!given.empty(), c.given) << n;
        // An empty result fails this test, as does the case whose given spelling does not open, so
        // only a path that opens is compared.
        if (access(given.c_str(), F_OK) == 0) {
            EXPECT_EQ(given, TOV_ResolvePath((folder + c.wanted).c_str())) << n;
        }
    }
}

// Each check writes a stock named PV, reads it back through a second Ticker, screens it and
// deletes it, so one test can run many series without one leaking into the next.
class PriceVolume : public CdHome {
protected:
    // A local stock whose records end on kLast, the latest last.
    int Check(const std::vector<std::pair<float, int32_t>>& records, const CDImportStruct& options,
              short last = kLast) {
        // The series is laid out backwards from its last day: 21 records ending on 13000 start on
        // 12980.
        const short first = static_cast<short>(last - static_cast<int>(records.size()) + 1);
        {
            // The writing Ticker lives only in this block, so it is destroyed before the same
            // symbol is opened for reading.
            std::unique_ptr<Ticker> made(GetTicker("PV", TICKER_CREATE, ctStock));
            EXPECT_TRUE(made && !made->isBad());
            made->SetFirstData(first);
            for (std::size_t i = 0; i < records.size(); ++i) {
                tagPriceData& r = made->GetPriceArray()[static_cast<short>(first + i)];
                // All four prices take the same value, so the result cannot depend on which of
                // them a screen reads.
                r.open = r.high = r.low = r.close = records[i].first;
                r.volume = records[i].second;
            }
            made->SetLastData(last);
        }
        std::unique_ptr<Ticker> ticker(GetTicker("PV", TICKER_READ, ctUndefined));
        EXPECT_TRUE(ticker);
        // The check takes a pointer to options it may write to. Working on a copy keeps the
        // caller's options the same from one Check to the next.
        CDImportStruct copy = options;
        const int result = CheckPriceVolumeLevel(ticker.get(), &copy);
        // The reader lets go of the ticker before DelTicker removes it. The delete must succeed,
        // or the next Check would meet an old PV.
        ticker.reset();
        EXPECT_TRUE(DelTicker("PV"));
        return result;
    }

    static std::vector<std::pair<float, int32_t>> Days(int count, float close, int32_t volume) {
        return std::vector<std::pair<float, int32_t>>(count, {close, volume});
    }
    // The first argument holds the older days and the second the later ones, since Check puts the
    // last record on the last day.
    static std::vector<std::pair<float, int32_t>> Join(std::vector<std::pair<float, int32_t>> a,
                                                       const std::vector<std::pair<float, int32_t>>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    // The period comes from Options, so this asks that the average of 21 daily closes be 5 or
    // more. Tests change single fields from here.
    CDImportStruct PriceAtLeast5() {
        CDImportStruct o = Options();
        o.screenOn = o.priceLimitOn = 1;
        o.priceLimit = 5.0f;
        ll::CopyText(o.priceOp, ">=");
        return o;
    }
};

TEST_F(PriceVolume, TheAverageCloseOfTheLastPeriods) {
    const CDImportStruct o = PriceAtLeast5();
    EXPECT_EQ(Check(Days(20, 9, 100), o), 0);  // 20 closes cannot fill 21 periods
    // The last 21 closes average exactly 5; the older ones do not count.
    EXPECT_EQ(Check(Join(Days(30, 1, 100), Join(Join(Days(10, 4, 100), Days(10, 6, 100)), Days(1, 5, 100))), o), 1);
    // One more 4 in place of the 5 gives 11 x 4 + 10 x 6 = 104, and 104 / 21 is about 4.95, just
    // under the limit. The case before it sums to 105, exactly 5.
    EXPECT_EQ(Check(Join(Days(30, 1, 100), Join(Days(11, 4, 100), Days(10, 6, 100))), o), 0);
    // A record without a close is passed over, not counted.
    EXPECT_EQ(Check(Join(Days(21, 5, 100), Days(1, 0, 100)), o), 1);
    // The range has its own switch, limits and comparison texts. Both ends are strict here, so an
    // average of 5 lies inside 4 to 6 while an average of exactly 6 falls outside.
    CDImportStruct range = o;
    range.priceLimitOn = 0;
    range.priceRangeOn = 1;
    range.rangeLow = 4;
    range.rangeHigh = 6;
    ll::CopyText(range.rangeLowOp, ">");
    ll::CopyText(range.rangeHighOp, "<");
    EXPECT_EQ(Check(Days(21, 5, 100), range), 1);
    EXPECT_EQ(Check(Days(21, 6, 100), range), 0);
}

TEST_F(PriceVolume, UnequalPeriodsAverageWhatEachNames) {
    // 21 closes of 5 after closes of 1: the price average is 5 (50 closes over 21 would be 6.4).
    CDImportStruct o = PriceAtLeast5();
    // The comparison is turned round on purpose. With ">=" a wrong average of 6.4 would pass as
    // well as the right 5; with "<=" only the right one does.
    ll::CopyText(o.priceOp, "<=");
    o.volumeOn = 1;
    o.volumeDays = 50;
    o.volumeLimit = 1000;
    ll::CopyText(o.volumeOp, ">=");
    EXPECT_EQ(Check(Join(Days(49, 1, 1000), Days(21, 5, 1000)), o), 1);
    // Volumes near the 32-bit limit are summed without wrapping.
    o.volumeLimit = 2000000000;
    // Fifty volumes of 2,000,000,000 add up to 100,000,000,000, and two of them already exceed a
    // signed 32-bit integer. A wrapped sum could not give back the average of 2,000,000,000 that
    // the limit needs.
    EXPECT_EQ(Check(Days(70, 5, 2000000000), o), 1);
}

TEST_F(PriceVolume, PriceOrVolumeJoinsTheTwoScreens) {
    CDImportStruct o = PriceAtLeast5();
    o.volumeOn = 1;
    o.volumeLimit = 1000;
    ll::CopyText(o.volumeOp, ">");
    // These days meet the price limit (6 against 5) and miss the volume limit (10 against 1000),
    // so only the way the two screens are joined decides the result.
    const auto priceOnly = Days(21, 6, 10);
    o.priceOrVolume = 1;
    EXPECT_EQ(Check(priceOnly, o), 1);
    o.priceOrVolume = 0;
    EXPECT_EQ(Check(priceOnly, o), 0);
    EXPECT_EQ(Check(Days(21, 6, 5000), o), 1);
    // With the price limit off, a close of 1 no longer counts against the stock. Volume decides by
    // itself even though priceOrVolume is still 0.
    o.priceLimitOn = 0;  // volume alone
    EXPECT_EQ(Check(priceOnly, o), 0);
    EXPECT_EQ(Check(Days(21, 1, 5000), o), 1);
}

TEST_F(PriceVolume, WeeklyScreensReadFridaysOnly) {
    // Fridays close at 10, other days at 1: four weeks average 10 weekly.
    short last = kLast;
    while (bdaywk(last) != 4) --last;
    std::vector<std::pair<float, int32_t>> records;
    // Forty business days ending on a Friday hold eight Fridays, more than the four periods asked
    // for.
    for (short day = static_cast<short>(last - 39); day <= last; ++day)
        records.push_back({bdaywk(day) == 4 ? 10.0f : 1.0f, 100});
    CDImportStruct o = PriceAtLeast5();
    o.daily = 0;
    // The same number counts Fridays when daily is 0 and days when it is 1. The last four Fridays
    // average 10, but the last four days are 1, 1, 1 and 10, an average of 3.25, so the "=" test
    // tells the two readings apart.
    o.priceDays = 4;
    ll::CopyText(o.priceOp, "=");
    o.priceLimit = 10;
    EXPECT_EQ(Check(records, o, last), 1);
    o.daily = 1;
    EXPECT_EQ(Check(records, o, last), 0);
}

class CdImport : public CdHome {
protected:
    // This runs while the test database's equity directory is in use, so IBM becomes the local
    // ticker that skipExisting has to recognise on the CD.
    CdImport() {
        // IBM is local already; the CD adds two stocks of other markets and an index.
        WriteTicker({"IBM", ctStock, "NY", "INTL BUSINESS MACH", 30, 100, 5000});
    }
    // The values are chosen so that each screen splits the set differently. Only ABX closes under
    // 5, ABX and CDX close under 10, ABX alone has "TECH" in its description, and IBM and IDX
    // share market NY.
    void MakeStandardCd() {
        MakeCd({{"IBM", ctStock, "NY", "INTL BUSINESS MACH", 30, 100, 5000},
                {"ABX", ctStock, "AB", "TECHNOLOGY CORP", 30, 3, 500},
                {"CDX", ctStock, "CD", "PLAIN HOLDINGS", 30, 8, 5000},
                {"IDX", ctIndex, "NY", "AN INDEX", 30, 50, 0}});
    }

    // A result table screened from the CD; the screening's flags when asked.
    std::unique_ptr<MasterList> Screened(CDImportStruct& options, TicTaskStruct& task, int* stopped = nullptr,
                                         int* tickerError = nullptr) {
        // The table is handed back to the caller, while the screening object ends with this call.
        // The flags are therefore copied out here, and a later DoCopy can work from the finished
        // table.
        auto result = ResultTable();
        DoCDScreening screening(&task, &options, 0, 1, result.get());
        screening.StartScreening(nullptr);
        if (stopped) *stopped = screening.stopped;
        if (tickerError) *tickerError = screening.tickerError;
        return result;
    }
    // The task is taken by value because the screening gets a pointer to it. The result table is a
    // temporary that closes once its symbols are read, so its files can be removed afterwards.
    std::vector<std::string> Screen(CDImportStruct& options, TicTaskStruct task, int* stopped = nullptr) {
        return Symbols(*Screened(options, task, stopped));
    }
};

TEST_F(CdImport, ScreensPickTheCdRecords) {
    MakeStandardCd();
    struct Case {
        const char* name;
        std::function<void(CDImportStruct&)> set;
        std::vector<std::string> found;
    } cases[] = {
        {"all", [](CDImportStruct& o) { o.takeAll = 1; }, {"ABX", "CDX", "IBM", "IDX"}},
        {"all new", [](CDImportStruct& o) { o.takeAll = o.skipExisting = 1; }, {"ABX", "CDX", "IDX"}},
        {"description",
         [](CDImportStruct& o) {
             // Lower-case "tech" has to find "TECHNOLOGY CORP", so the match ignores case and
             // accepts part of the description. With the filter on and no text, nothing is found.
             o.descriptionFilterOn = 1;
             ll::CopyText(o.descriptionText, "tech");
         },
         {"ABX"}},
        {"empty description", [](CDImportStruct& o) { o.descriptionFilterOn = 1; }, {}},
        {"market",
         [](CDImportStruct& o) {
             o.screenOn = 1;
             ll::CopyText(o.marketCode, "ab");
         },
         {"ABX"}},
        {"markets",
         [](CDImportStruct& o) {
             // Several codes are separated by semicolons and matched without regard to case: "CD"
             // takes CDX, and "ny" takes IBM and IDX.
             o.screenOn = 1;
             ll::CopyText(o.marketCode, "CD;ny");
         },
         {"CDX", "IBM", "IDX"}},
        {"no screen set up", [](CDImportStruct& o) { o.screenOn = 1; }, {"ABX", "CDX", "IBM", "IDX"}},
        {"price",
         [](CDImportStruct& o) {
             o.screenOn = o.priceLimitOn = 1;
             o.priceLimit = 5;
             ll::CopyText(o.priceOp, ">=");
         },
         {"CDX", "IBM", "IDX"}},
        {"price and market",
         [](CDImportStruct& o) {
             // The conditions add up. The price leaves CDX, IBM and IDX, the market drops CDX, and
             // skipExisting drops IBM because it is held locally, so IDX remains.
             o.screenOn = o.priceLimitOn = 1;
             o.priceLimit = 5;
             ll::CopyText(o.priceOp, ">=");
             ll::CopyText(o.marketCode, "NY");
             o.skipExisting = 1;
         },
         {"IDX"}},
        {"no screen", [](CDImportStruct&) {}, {}},
    };
    const auto before = Contents(cd);
    for (const Case& c : cases) {
        CDImportStruct o = Options();
        c.set(o);
        EXPECT_EQ(Screen(o, MasterWalk()), c.found) << c.name;
        // The next case builds a table of the same name, so both of its files go first and no
        // earlier results can show up in it.
        std::remove(homeFile("result.adf").c_str());
        std::remove(homeFile("result.ndx").c_str());
    }
    TicTaskStruct stocks = MasterWalk();
    stocks.classFilter = TASK_STOCK;
    CDImportStruct o = Options();
    o.takeAll = 1;
    EXPECT_EQ(Screen(o, stocks), (std::vector<std::string>{"ABX", "CDX", "IBM"}));
    EXPECT_EQ(Contents(cd), before);
}

// The results list a symbol once: one the CD lists twice, and one the
// result list held before the screening (which keeps its own record).
TEST_F(CdImport, EachSymbolIsAResultOnce) {
    // While the CD folder is the equity directory, GetTicker creates files and master records
    // there. The path must go back to the test database before the screening, or the CD would be
    // taken for the local data.
    SetEquityPaths(cd.c_str());
    {
        MasterList create(4, "master", cd.c_str());
        SymDesc twice{};
        std::strcpy(twice.ticker, "ABX");
        twice.classType = ctStock;
        // The record is stored twice through the raw buffer calls, without AddTicker, to give the
        // CD's master list a true duplicate. Neither copy has a data file, and takeAll still lists
        // the symbol.
        for (int copy = 0; copy < 2; ++copy) {
            create.PutRawBuffer(reinterpret_cast<const char*>(&twice), sizeof twice);
            ASSERT_NE(create.DbAdd(), 0);
        }
    }
    WriteTicker({"CDX", ctStock, "CD", "PLAIN HOLDINGS", 30, 8, 5000});
    SetEquityPaths(db.EquityPath().c_str());
    UpperCaseNames(cd);
    // This comes last because renaming files needs write permission on the folder.
    chmod(cd.c_str(), 0555);

    auto result = ResultTable();
    SymDesc held{};
    std::strcpy(held.ticker, "CDX");
    std::strcpy(held.description, "HELD BEFORE");
    ASSERT_NE(result->AddTicker(&held), 0);
    CDImportStruct o = Options();
    o.takeAll = 1;
    TicTaskStruct task = MasterWalk();
    DoCDScreening screening(&task, &o, 0, 1, result.get());
    screening.StartScreening(nullptr);
    EXPECT_EQ(Symbols(*result), (std::vector<std::string>{"ABX", "CDX"}));
    // The count is checked beside the symbols, so a second record for ABX or CDX shows up as 3 or
    // more.
    EXPECT_EQ(result->GetNumRecords(), 2);
    SymDesc kept{};
    std::strcpy(kept.ticker, "CDX");
    ASSERT_NE(result->FindTicker(&kept), 0);
    EXPECT_STREQ(kept.description, "HELD BEFORE");
}

TEST_F(CdImport, NewSymbolsAreCopiedListedAndActive) {
    db.List("L", {{"L", "ABX"}, {"L", "IBM"}, {"L", "GONE"}});
    {
        // ABX and GONE start out inactive in the list. Only a symbol that is really copied may
        // turn active again, and the end of the test compares the two.
        UserList list("L", 2, GetProjectPath());
        ASSERT_NE(list.ChangeStatus("ABX", 0), 0);
        ASSERT_NE(list.ChangeStatus("GONE", 0), 0);
    }
    SetEquityPaths(cd.c_str());
    { MasterList create(4, "master", cd.c_str()); }
    SetEquityPaths(db.EquityPath().c_str());
    AddRawRecord(cd, "GONE");  // listed on the CD without a data file
    AddRawRecord(cd, "../x");  // a record naming a path
    SetEquityPaths(cd.c_str());
    for (const CdTicker& t : std::vector<CdTicker>{{"IBM", ctStock, "NY", "INTL", 30, 100, 5000},
                                                   {"ABX", ctStock, "AB", "TECHNOLOGY CORP", 30, 3, 500},
                                                   {"CDX", ctStock, "CD", "PLAIN", 30, 8, 5000}})
        WriteTicker(t);
    SetEquityPaths(db.EquityPath().c_str());
    UpperCaseNames(cd);
    chmod(cd.c_str(), 0555);
    const auto cdBefore = Contents(cd);
    const std::string ibmBefore = lltest::readFile(db.EquityPath() + "IBM.dta");

    CDImportStruct o = Options();
    o.takeAll = o.skipExisting = 1;
    TicTaskStruct task = MasterWalk();
    int tickerError = 0;
    auto result = Screened(o, task, nullptr, &tickerError);
    EXPECT_EQ(tickerError, 1);  // the unsafe symbol
    // GONE is a result although it has no data file, because takeAll goes by the master record
    // alone. The file is missed only at the copy. IBM is left out as existing, and "../x" as a
    // ticker error.
    EXPECT_EQ(Symbols(*result), (std::vector<std::string>{"ABX", "CDX", "GONE"}));

    // Room for eight characters and the closing null. The copy writes the first copied symbol
    // here, and it starts empty so that a copy of nothing would show.
    char first[9] = "";
    {
        DoCopy copy(&task, &o, 0, 1, result.get());
        copy.StartCopy(nullptr, first);
    }
    EXPECT_STREQ(first, "ABX");
    EXPECT_EQ(lltest::readFile(db.EquityPath() + "ABX.dta"), cdBefore.at("ABX.DTA"));
    EXPECT_EQ(lltest::readFile(db.EquityPath() + "CDX.dta"), cdBefore.at("CDX.DTA"));
    EXPECT_EQ(lltest::readFile(db.EquityPath() + "IBM.dta"), ibmBefore);
    // An exact set rather than a search for single names: it also rules out a file for GONE and
    // any scratch file left by the copy.
    EXPECT_EQ(Names(db.EquityPath()),
              (std::set<std::string>{"ABX.dta", "CDX.dta", "IBM.dta", "master.adf", "master.ndx"}));
    // From the equity directory "../x" would lead to x.dta in the suite home, so that is where a
    // stray copy would land.
    EXPECT_EQ(Names(homeFile("")).count("x.dta"), 0u);
    MasterList local(1, "master", db.EquityPath().c_str());
    EXPECT_EQ(Symbols(local), (std::vector<std::string>{"ABX", "CDX", "IBM"}));
    SymDesc abx{};
    std::strcpy(abx.ticker, "ABX");
    ASSERT_TRUE(local.FindTicker(&abx));
    EXPECT_STREQ(abx.description, "TECHNOLOGY CORP");
    // The master record is not taken over unchanged: its path must name the local equity
    // directory, not the CD.
    EXPECT_EQ(std::string(abx.path), db.EquityPath());
    UserList list("L", 1, GetProjectPath());
    NODEKEEPER link{};
    ASSERT_TRUE(list.FindSymbol("ABX", link));
    EXPECT_EQ(link.active, 1);
    ASSERT_TRUE(list.FindSymbol("GONE", link));
    EXPECT_EQ(link.active, 0);  // never copied, so never recorded
    EXPECT_EQ(Contents(cd), cdBefore);
}

// A cancel at any of the copy's cancel tests leaves in the equity directory
// only whole copies, each with its master record, and no scratch file.
// A copy over a ticker the master list holds replaces its file and keeps
// its one master record as it was.
TEST_F(CdImport, ACopyOverAListedTickerKeepsItsOneRecord) {
    // The CD's IBM differs from the local one in days, price and description. The tests below can
    // therefore tell the file's origin from the record's: the data must come from the CD, the
    // description must stay local.
    MakeCd(
        {{"ABX", ctStock, "AB", "TECHNOLOGY CORP", 30, 3, 500}, {"IBM", ctStock, "NY", "FROM THE CD", 40, 90, 7000}});
    const auto cdFiles = Contents(cd);
    CDImportStruct o = Options();
    o.takeAll = 1;
    TicTaskStruct task = MasterWalk();
    auto result = Screened(o, task);
    ASSERT_EQ(Symbols(*result), (std::vector<std::string>{"ABX", "IBM"}));
    char first[9] = "";
    {
        DoCopy copy(&task, &o, 0, 1, result.get());
        copy.StartCopy(nullptr, first);
    }
    EXPECT_STREQ(first, "ABX");
    EXPECT_EQ(lltest::readFile(db.EquityPath() + "IBM.dta"), cdFiles.at("IBM.DTA"));
    MasterList local(1, "master", db.EquityPath().c_str());
    EXPECT_EQ(Symbols(local), (std::vector<std::string>{"ABX", "IBM"}));
    // Two records for two symbols: adding IBM a second time instead of keeping its record would
    // make three.
    EXPECT_EQ(local.GetNumRecords(), 2);
    SymDesc ibm{};
    std::strcpy(ibm.ticker, "IBM");
    ASSERT_TRUE(local.FindTicker(&ibm));
    EXPECT_STREQ(ibm.description, "INTL BUSINESS MACH");
}

TEST_F(CdImport, ACancelAnywhereInTheCopyLeavesOnlyRecordedWholeFiles) {
    MakeStandardCd();
    const auto cdFiles = Contents(cd);
    CDImportStruct o = Options();
    o.takeAll = o.skipExisting = 1;
    TicTaskStruct task = MasterWalk();
    auto result = Screened(o, task);
    ASSERT_EQ(Symbols(*result), (std::vector<std::string>{"ABX", "CDX", "IDX"}));
    // The names present before any copy. The loop below leaves these out and judges only what a
    // copy has added.
    const std::set<std::string> local = Names(db.EquityPath());
    // Copies with a cancel at the given poll after the start (0: none); the polls it made.
    auto copy = [&](int cancelAt) {
        // The host counts polls over its whole life, and the screening may have used some already.
        // The cancel point is therefore set relative to the count now: after 12 polls, a cancel at
        // 3 means poll 15.
        const int start = host.polls;
        host.cancelAtPoll = cancelAt ? start + cancelAt : -1;
        char first[9] = "";
        DoCopy pass(&task, &o, 0, 1, result.get());
        pass.StartCopy(nullptr, first);
        return host.polls - start;
    };
    // A full run without a cancel measures how many polls there are to try. Its three tickers are
    // then deleted, so that every cancelled run starts from the same local files.
    const int polls = copy(0);
    ASSERT_GT(polls, 3);
    for (const char* symbol : {"ABX", "CDX", "IDX"}) ASSERT_TRUE(DelTicker(symbol)) << symbol;
    for (int at = 1; at <= polls; ++at) {
        copy(at);
        MasterList master(1, "master", db.EquityPath().c_str());
        for (const std::string& name : Names(db.EquityPath())) {
            if (local.count(name)) continue;
            const std::string stem = name.substr(0, name.find('.'));
            // A scratch file under another extension is caught here, and the byte comparison below
            // catches a ticker file that was cut short.
            EXPECT_EQ(name, stem + ".dta") << "cancel at " << at;
            std::string upper = stem;
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_EQ(lltest::readFile(db.EquityPath() + name), cdFiles.at(upper + ".DTA")) << name << " at " << at;
            SymDesc record{};
            ll::CopyText(record.ticker, stem.c_str());
            EXPECT_TRUE(master.FindTicker(&record)) << name << " unrecorded, cancel at " << at;
        }
        // The results are ignored because an early cancel leaves some of the three uncopied, with
        // nothing to delete.
        for (const char* symbol : {"ABX", "CDX", "IDX"}) DelTicker(symbol);
    }
}

// A CD file in neither the program's spelling nor upper case is still
// found, screened by its prices and copied.
TEST_F(CdImport, AMixedCaseCdFileIsScreenedAndCopied) {
    MakeStandardCd();
    // The folder is opened for writing just long enough to rename one file, then made read-only
    // again for the import.
    chmod(cd.c_str(), 0755);
    ASSERT_EQ(std::rename((cd + "CDX.DTA").c_str(), (cd + "Cdx.Dta").c_str()), 0);
    chmod(cd.c_str(), 0555);
    const auto cdFiles = Contents(cd);
    CDImportStruct o = Options();
    // A price screen has to open the CD's data file, unlike takeAll, so the odd spelling is met
    // once in the screening and again in the copy. ABX drops out at a close of 3.
    o.screenOn = o.priceLimitOn = o.skipExisting = 1;
    o.priceLimit = 5;
    ll::CopyText(o.priceOp, ">=");
    TicTaskStruct task = MasterWalk();
    int tickerError = 0;
    auto result = Screened(o, task, nullptr, &tickerError);
    EXPECT_EQ(tickerError, 0);
    ASSERT_EQ(Symbols(*result), (std::vector<std::string>{"CDX", "IDX"}));
    char first[9] = "";
    DoCopy copy(&task, &o, 0, 1, result.get());
    copy.StartCopy(nullptr, first);
    EXPECT_EQ(copy.copied, 2);
    EXPECT_EQ(lltest::readFile(db.EquityPath() + "CDX.dta"), cdFiles.at("Cdx.Dta"));
}

TEST_F(CdImport, AMissingCdIsAskedForUntilTheUserSaysNo) {
    mkdir(homeFile("empty").c_str(), 0755);
    CDImportStruct o = Options();
    ll::CopyText(o.cdPath, homeFile("empty").c_str());  // no separator: one is added
    o.takeAll = 1;
    // One scripted Yes, after which the host answers No. The question is thus asked twice: the Yes
    // brings one more try, and the No ends the screening with stopped set.
    host.answers = {IDYES};
    int stopped = 0;
    EXPECT_TRUE(Screen(o, MasterWalk(), &stopped).empty());
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(host.boxes, (std::vector<std::string>(2, "The TOV CD is not in the drive\nRetry?")));
}

TEST_F(CdImport, TheOverridePathNamesTheCd) {
    MakeStandardCd();
    // The profile entry must win over the wizard's path. cdPath names a folder that was never
    // made, so finding the CD's symbols proves the override was used.
    WritePrivateProfileString("PATHS", "CDOVERRIDEPATH", cd.c_str(), GetProfileName());
    CDImportStruct o = Options();
    ll::CopyText(o.cdPath, homeFile("nowhere").c_str());
    o.takeAll = o.skipExisting = 1;
    EXPECT_EQ(Screen(o, MasterWalk()), (std::vector<std::string>{"ABX", "CDX", "IDX"}));
}

class RuleScreen : public CdImport {
protected:
    // The field source is a global pointer to a member of this fixture. The destructor clears it
    // so that it never outlives the object.
    RuleScreen() { ll::SetRuleFieldSource(&fields); }
    ~RuleScreen() override { ll::SetRuleFieldSource(nullptr); }

    // The file is "QUAM", two 32-bit numbers with the low byte first (zero, then the text length),
    // and the text. The 24 characters of the first rule store their length as the bytes 24, 0, 0,
    // 0. Each call overwrites the same file.
    std::string RuleFile(const std::string& text) {
        std::string bytes = "QUAM";
        for (uint32_t v : {0u, static_cast<uint32_t>(text.size())})
            for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i));
        lltest::writeFile(homeFile("screen.rwk"), bytes + text);
        return homeFile("screen.rwk");
    }
    lltest::PriceFields fields;
};

TEST_F(RuleScreen, KeepsTheTickersWhoseRuleHoldsOnTheirLastDay) {
    MakeStandardCd();
    CDImportStruct o = Options();
    o.screenOn = o.ruleOn = 1;
    ll::CopyText(o.ruleFile, RuleFile("cheap if [Close] < 10.\r\n").c_str());
    ll::CopyText(o.ruleName, "cheap");
    EXPECT_EQ(Screen(o, MasterWalk()), (std::vector<std::string>{"ABX", "CDX"}));
    EXPECT_EQ(RTTGetActiveTicker(), nullptr);

    // The rule now breaks off after "<", so it cannot be read. The error has to reach the window
    // as a message before any ticker is screened.
    ll::CopyText(o.ruleFile, RuleFile("cheap if [Close] <").c_str());
    // The earlier screening may have left a dialog here; clearing it makes the null check below
    // speak for this run alone.
    host.last = nullptr;
    lltest::MessageWindow window;
    TicTaskStruct task = MasterWalk();
    auto result = ResultTable("broken");
    DoCDScreening screening(&task, &o, 0, 1, result.get());
    screening.StartScreening(window.handle());
    EXPECT_FALSE(window.messages.empty());
    EXPECT_EQ(host.last, nullptr);  // no progress dialog: nothing screened
    EXPECT_TRUE(Symbols(*result).empty());
}

class AdvancedDelete : public CdHome {
protected:
    // The lists overlap on purpose: BBB is in L and M, CCC in L and N. Each description equals its
    // symbol, so a filter on "a" finds AAA alone.
    AdvancedDelete() {
        for (const char* s : {"AAA", "BBB", "CCC"}) WriteTicker({s, ctStock, "NY", s, 30, 5, 100});
        db.List("L", {{"L", "AAA"}, {"L", "BBB"}, {"L", "CCC"}});
        db.List("M", {{"M", "BBB"}});
        db.List("N", {{"N", "CCC"}});
    }

    // Screens symbols AAA and BBB (a mode-0 selection) by description and deletes them.
    void Delete(int removeFromLists) {
        CDImportStruct o = Options();
        o.descriptionFilterOn = 1;
        ll::CopyText(o.descriptionText, "a");
        auto result = ResultTable();
        TicTaskStruct task = MasterWalk();
        task.mode = 0;
        task.symbols = "AAA;BBB;CCC";
        {
            DoDeleteScreening screening(&task, &o, 0, 1, result.get());
            screening.StartScreening(nullptr);
        }
        // The filter has done its work and is cleared before the delete pass, which gets the same
        // options and must also handle BBB, whose description has no "a".
        ll::CopyText(o.descriptionText, "");
        o.descriptionFilterOn = 0;
        ASSERT_EQ(Symbols(*result), (std::vector<std::string>{"AAA"}));
        SymDesc bbb{};
        std::strcpy(bbb.ticker, "BBB");
        // BBB's full record is read from the local master list and added to the results by hand,
        // so the delete works on one symbol found by screening and one added afterwards.
        ASSERT_TRUE(MasterList(1, "master", db.EquityPath().c_str()).FindTicker(&bbb));
        result->AddTicker(&bbb);
        o.removeFromLists = removeFromLists;
        DoTickerDelete deleting(&task, &o, 0, 1, result.get());
        deleting.StartDelete(nullptr);
        tickerError = deleting.tickerError;
    }
    // Returns 1 for an active symbol, 0 for an inactive one and -1 for one the list does not hold,
    // so a removed symbol can be told from one merely switched off.
    static int Status(const char* stem, const char* symbol) {
        UserList list(stem, 1, GetProjectPath());
        NODEKEEPER link{};
        return list.FindSymbol(symbol, link) ? link.active : -1;
    }
    int tickerError = 0;
};

TEST_F(AdvancedDelete, WithoutRemovalTheSymbolsStayInactive) {
    Delete(0);
    EXPECT_EQ(Names(db.EquityPath()), (std::set<std::string>{"CCC.dta", "master.adf", "master.ndx"}));
    EXPECT_EQ(Status("L", "AAA"), 0);
    EXPECT_EQ(Status("L", "BBB"), 0);
    EXPECT_EQ(Status("M", "BBB"), 0);
    EXPECT_EQ(Status("L", "CCC"), 1);
}

TEST_F(AdvancedDelete, RemovalPostsOneListChangedPerChangedList) {
    const std::string output = homeFile("listener.out"), ready = homeFile("listener.ready");
    Listener listener(output, ready, 3);
    Delete(1);
    // A closing marker: messages from the delete must come before it. L loses two symbols but is
    // announced once, and N, which holds only CCC, is not announced.
    PostTOVMessage(TickerChanged, "END");
    ASSERT_EQ(listener.finish(), 0);
    EXPECT_EQ(lltest::readFile(output), "2 OTHER L\n2 OTHER M\n0 OTHER END\n");
    EXPECT_EQ(Status("L", "AAA"), -1);
    EXPECT_EQ(Status("M", "BBB"), -1);
    EXPECT_EQ(Status("N", "CCC"), 1);
}

TEST_F(AdvancedDelete, ATickerHeldElsewhereStaysInItsLists) {
    // Two pipes keep the processes in step. The child reports on the first once it holds the file,
    // then waits on the second until the delete is over.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    if (child == 0) {
        const int handle = TOV_Open((db.EquityPath() + "bbb.dta").c_str(), TOV_MODE_READ);
        char byte = handle >= 1 ? 'y' : 'n';
        (void)!write(ready[1], &byte, 1);
        (void)!read(release[0], &byte, 1);
        // Leaves without running destructors, so the child does not tear down the fixture that the
        // parent is still using.
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    Delete(1);
    (void)!write(release[1], &byte, 1);
    waitpid(child, nullptr, 0);
    // One held ticker does not stop the pass. AAA is deleted and leaves its list, while BBB keeps
    // its file and stays active in both lists, and the log names it.
    EXPECT_EQ(tickerError, 1);
    EXPECT_EQ(Names(db.EquityPath()).count("BBB.dta"), 1u);
    EXPECT_EQ(Status("L", "AAA"), -1);
    EXPECT_EQ(Status("L", "BBB"), 1);
    EXPECT_EQ(Status("M", "BBB"), 1);
    bool logged = false;
    for (const std::string& line : lltest::LogLines()) logged |= line.find("BBB") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
