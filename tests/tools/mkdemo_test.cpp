// mkdemo run for real into temporary suite homes: the same options give the
// same bytes, an existing database is refused unless forced, and what it
// writes reads back through the suite's own classes as a whole database
// (master list, tickers, markets, lists).
#include "fundamentals/fundtables.h"
#include "market/attach.h"
#include "market/calendar.h"
#include "market/classtype.h"
#include "market/datetext.h"
#include "market/market.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/ticker.h"
#include "market/userlist.h"
#include "platform/base/le.h"
#include "tests/support/testhome.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Small and quick, with the 2024 Christmas holiday inside the span.
const std::vector<std::string> kSmall = {"--seed", "7",     "--stocks",   "30",     "--years",
                                         "3",      "--end", "2024-12-31", "--quiet"};

// The caller's options go in after the small set, so an option given twice is expected to take its
// later value: {"--seed", "8"} follows "--seed 7" and must win, or the seed test would compare
// equal databases. The result is the program's exit status, which these tests expect to be 0 for a
// finished run, 1 for a refused one and 2 for a bad command line.
int RunDemo(const std::string& home, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--home", home};
    args.insert(args.end(), kSmall.begin(), kSmall.end());
    args.insert(args.end(), extra.begin(), extra.end());
    return lltest::runProgram("mkdemo", args);
}

// Every file under a home by its relative path, with its bytes; the test
// fixture's runtime folder is not part of the database.
std::map<std::string, std::string> Snapshot(const std::string& home) {
    // Names are kept relative to the home so that two homes in different temporary folders can be
    // compared by key. Folders themselves are not entered, so an empty folder left behind goes
    // unnoticed.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
        const std::string relative = fs::relative(entry.path(), home).string();
        // With a start position of 0, rfind can match only at the beginning, so this drops "run/x"
        // but keeps "data/run/x".
        if (entry.is_regular_file() && relative.rfind("run/", 0) != 0)
            files[relative] = lltest::readFile(entry.path().string());
    }
    return files;
}

// A record table's records, in record order, as raw bytes.
std::vector<std::string> TableRecords(const std::string& home, const char* table = "master") {
    std::vector<std::string> out;
    // The folder is joined on without a separator, so a home path must end in a slash.
    DBASE records(table, 1, (home + "data/equity/").c_str());
    EXPECT_EQ(records.status, 0) << home << table;
    // A table that fails to open is reported above and then gives an empty list, since the walk
    // never starts.
    for (int more = records.status == 0 && records.DbFirst(0); more; more = records.DbNext(0)) {
        // The zero fill makes the bytes that a read leaves untouched equal in both databases, so
        // whole 256-byte strings can be compared.
        std::string record(256, '\0');  // longer than any of the demo's records
        EXPECT_NE(records.GetRawBuffer(record.data(), static_cast<int>(record.size())), 0);
        out.push_back(record);
    }
    return out;
}
std::vector<std::string> MasterRecords(const std::string& home) { return TableRecords(home); }

// The two halves of a record table carry an identity the record-file
// library draws at random when it creates them, so the tables are compared
// record by record; every other file byte by byte.
const char* const kTables[] = {"master", "funddata", "fundcrit"};
// The dot after the table's name matters: "data/equity/master.adf" and "data/equity/master.ndx"
// belong to the table, while a stock's file whose name merely begins with "master" does not and is
// still compared byte by byte.
bool IsRecordTable(const std::string& name) {
    for (const char* table : kTables)
        if (name.rfind(std::string("data/equity/") + table + ".", 0) == 0) return true;
    return false;
}

// Compares in three passes: the files of the first home against the second, then names found only
// in the second, then the record tables through the record library. Differences are reported
// without stopping, so one run shows them all.
void ExpectSameDatabase(const std::string& a, const std::string& b) {
    const auto left = Snapshot(a), right = Snapshot(b);
    for (const auto& [name, bytes] : left) {
        if (!right.count(name)) {
            ADD_FAILURE() << name << " is missing from " << b;
        } else if (!IsRecordTable(name)) {
            EXPECT_TRUE(right.at(name) == bytes) << name << " differs";
        }
    }
    // Only names are looked at here, because files present on both sides had their bytes compared
    // in the first pass.
    for (const auto& [name, bytes] : right)
        if (!left.count(name)) ADD_FAILURE() << name << " is missing from " << a;
    for (const char* table : kTables) {
        const auto records = TableRecords(a, table);
        // Two empty tables would compare equal, and so would two that failed to open, so each must
        // hold something first.
        EXPECT_FALSE(records.empty()) << table;
        EXPECT_TRUE(records == TableRecords(b, table)) << "the tables " << table << " differ";
    }
}

// The tests own what GetTicker returns. Holding it in a unique_ptr frees it even when an ASSERT
// leaves the test in the middle of a loop.
struct TickerDeleter {
    void operator()(Ticker* t) const { delete t; }
};
using TickerPtr = std::unique_ptr<Ticker, TickerDeleter>;

class MkdemoTest : public lltest::SuiteHomeTest {};

TEST_F(MkdemoTest, SameOptionsGiveTheSameBytesAndTheSeedMatters) {
    lltest::TempDir second, third;
    ASSERT_EQ(RunDemo(home()), 0);
    ASSERT_EQ(RunDemo(second.path()), 0);
    ASSERT_EQ(RunDemo(third.path(), {"--seed", "8"}), 0);

    // ExpectSameDatabase would accept a file missing from both homes, so a sample of each kind of
    // file is first required by name.
    const auto files = Snapshot(home());
    for (const char* name :
         {"tov32.ini", "holiday.idx", "SECTORS.lis", "WATCH.lis", "rivozev.ini", "VALUE.lis", "VALUE.FRT",
          "data/equity/master.adf", "data/equity/funddata.adf", "data/equity/fundcrit.ndx", "data/equity/NYCOMP.dta",
          "data/group/GSEMI.idd", "data/market/NYMKT.mkt", "data/market/NYBRDTH.dat"})
        EXPECT_TRUE(files.count(name)) << name;
    ExpectSameDatabase(home(), second.path());
    // The records are compared rather than the files, whose random identity would make them differ
    // even if the seed had no effect.
    EXPECT_NE(MasterRecords(third.path()), MasterRecords(home()));
    EXPECT_NE(files.at("tov32.ini").find("[Security]\r\nScrambleKey=QWPMZRTUV\r\n"), std::string::npos);
}

TEST_F(MkdemoTest, RefusesAnExistingDatabaseUnlessForced) {
    lltest::TempDir reference;
    ASSERT_EQ(RunDemo(reference.path()), 0);
    // Another seed and 40 stocks instead of 30 make leftovers visible: a stock file that survived
    // the forced run would have no partner in the reference home.
    ASSERT_EQ(RunDemo(home(), {"--seed", "99", "--stocks", "40"}), 0);
    const auto before = Snapshot(home());
    EXPECT_EQ(RunDemo(home()), 1);
    // Here the record tables are compared byte by byte too, since a refused run must not create
    // them anew.
    EXPECT_TRUE(Snapshot(home()) == before) << "a refused run changed the home";
    // Forced, the old database (another seed, more stocks) leaves no trace.
    ASSERT_EQ(RunDemo(home(), {"--force"}), 0);
    ExpectSameDatabase(home(), reference.path());
}

// The cases cover values just outside a range, text that is no number, a day that does not exist,
// an option without its value and an unknown option. Each run gets only the home and the bad
// option, so nothing else can cause the failure.
TEST_F(MkdemoTest, BadCommandLinesWriteNothing) {
    const std::vector<std::vector<std::string>> cases = {
        {"--stocks", "0"},       {"--stocks", "30001"},   {"--years", "31"}, {"--years", "x"},
        {"--end", "2024-02-30"}, {"--end", "1975-01-01"}, {"--seed"},        {"--bogus"},
    };
    for (const auto& extra : cases) {
        std::vector<std::string> args = {"--home", home()};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(lltest::runProgram("mkdemo", args), 2) << extra[0];
    }
    // The home is not cleared between cases, so one check at the end covers all of the runs.
    EXPECT_FALSE(fs::exists(homeFile("data")));
}

// The database as the suite sees it, read in this process from the home.
class MkdemoDatabaseTest : public MkdemoTest {
protected:
    // The order counts: mkdemo must have written the home before the library reads it, and the
    // holidays cached in this process, perhaps from an earlier test's home, are dropped before any
    // date is looked up. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ASSERT_EQ(RunDemo(home()), 0);
        AttachMarketLibrary();
        ResetHolidayCache();
        MasterList master;
        ASSERT_EQ(master.status, 0);
        for (int more = master.DbFirst(0); more; more = master.DbNext(0)) {
            SymDesc record{};
            ASSERT_NE(master.GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record), 0);
            // The symbol is the key, so a symbol listed twice would collapse into one entry; the
            // counts below are of distinct symbols.
            records[record.ticker] = record;
        }
    }

    // Adds each comparison as 0 or 1 over the records read in SetUp.
    int Count(ClassType type) const {
        int n = 0;
        for (const auto& [symbol, record] : records) n += record.classType == type;
        return n;
    }

    // Built after the base fixture, whose home() it needs, and before SetUp, so it is in force for
    // the demo run as well as for the test body.
    lltest::InDirectory inHome_{home()};
    std::map<std::string, SymDesc> records;
    // These day numbers serve directly as indexes into the price and market arrays. Both dates
    // fall on weekdays, a Tuesday and a Wednesday, and the first must stay equal to the --end date
    // in kSmall.
    const short last = ctbday(static_cast<short>(dmy_to_j(31, 12, 2024)));
    const short christmas = ctbday(static_cast<short>(dmy_to_j(25, 12, 2024)));
};

TEST_F(MkdemoDatabaseTest, MasterListHoldsEveryDataFileAndNothingElse) {
    EXPECT_EQ(Count(ctStock), 30);
    EXPECT_EQ(Count(ctMarket), 2 + 5);  // downloaded, computed
    for (ClassType type : {ctWarrant, ctIndex, ctMutualFund, ctFutures, ctGroup, ctSector})
        EXPECT_GT(Count(type), 0) << ClassToString(type);

    struct Folder {
        const char* path;
        const char* extension;
    };
    std::set<std::string> stems;
    // The extension picks out the data files; the record tables in data/equity and the breadth
    // files in data/market share these folders and are passed over.
    for (const Folder& f : {Folder{"data/equity", ".dta"}, Folder{"data/group", ".idd"}, Folder{"data/market", ".mkt"},
                            Folder{"data/profit", ".idd"}})  // the demo account's portfolio group
        for (const auto& entry : fs::directory_iterator(homeFile(f.path)))
            if (entry.path().extension() == f.extension) {
                const std::string stem = entry.path().stem().string();
                ASSERT_TRUE(records.count(stem)) << stem << " has no master record";
                // The path is built from the class in the master record, so a file lying in the
                // folder of another class does not match. Because fs::equivalent compares the
                // files and not the spelling, a relative path is accepted.
                const char* path = FullPath(static_cast<ClassType>(records[stem].classType), stem.c_str(), nullptr);
                EXPECT_TRUE(fs::equivalent(path, entry.path())) << stem << " is listed with another class";
                stems.insert(stem);
            }
    // Every stem was found among the records above, so equal sizes mean equal sets: no record is
    // without a file.
    EXPECT_EQ(stems.size(), records.size());
}

TEST_F(MkdemoDatabaseTest, StocksHaveDataOnTheirLastDayAndNoneOnHolidays) {
    // If the calendar did not know this holiday, the checks on that day further down would rest on
    // nothing, so the test stops here.
    ASSERT_TRUE(isBdayHoliday(christmas));
    int active = 0, split = 0;
    for (const auto& [symbol, record] : records) {
        if (record.classType != ctStock) continue;
        TickerPtr t(GetTicker(symbol.c_str(), TICKER_READ, ctUndefined));
        ASSERT_TRUE(t && !t->isBad()) << symbol;
        // Only active stocks must reach the final day. An inactive one may end earlier, but its
        // master record must still name the same last day as its file.
        if (record.active) {
            ++active;
            EXPECT_EQ(t->GetLastData(), last) << symbol;
        }
        EXPECT_EQ(record.LastData, t->GetLastData()) << symbol;
        // Weekday 7 marks a holiday's slot, which carries no prices, so a stock's last day must be
        // a real trading day.
        const tagPriceData day = t->GetPriceArray()[t->GetLastData()];
        EXPECT_NE(day.weekday, 7) << symbol;
        EXPECT_GT(day.close, 0) << symbol;
        EXPECT_TRUE(day.low <= day.open && day.open <= day.high && day.low <= day.close && day.close <= day.high)
            << symbol;
        // Both comparisons are strict, so stocks that begin after the holiday or stop before it
        // are left out; their arrays have no such day to look at.
        if (t->GetFirstData() < christmas && christmas < t->GetLastData()) {
            const tagPriceData holiday = t->GetPriceArray()[christmas];
            EXPECT_EQ(holiday.weekday, 7) << symbol;
            EXPECT_EQ(holiday.close, 0) << symbol;
        }
        // The ratio starts at 0 and only a positive one counts as a split, so stocks without a
        // split skip the date check.
        short date = 0;
        float ratio = 0;
        t->GetSplitInfo(&date, &ratio);
        if (ratio > 0) {
            ++split;
            EXPECT_TRUE(date > t->GetFirstData() && date < t->GetLastData()) << symbol;
        }
    }
    EXPECT_GT(active, 20);
    // Makes sure that the split check in the loop has run at least twice and did not pass for want
    // of splits.
    EXPECT_GE(split, 2);
}

TEST_F(MkdemoDatabaseTest, MarketsCarryBreadthForTheLastDay) {
    for (const char* symbol : {"NYMKT", "OCMKT"}) {
        TickerPtr t(GetTicker(symbol, TICKER_READ, ctUndefined));
        ASSERT_TRUE(t && !t->isBad()) << symbol;
        ASSERT_EQ(t->isA(), ctMarket);
        // The cast is unchecked, which is why the class is asserted first.
        Market& m = static_cast<Market&>(*t);
        EXPECT_EQ(m.GetMktLastData(), last);
        EXPECT_TRUE(m.IsNewMktFileType());
        const tagMarketData day = m.GetMarketArray()[last];
        // Rules out an all-zero day, for which the sum below would hold trivially.
        EXPECT_GT(day.totalIssues, 0) << symbol;
        EXPECT_EQ(day.advances + day.declines + day.unchanged, day.totalIssues) << symbol;
        EXPECT_EQ(m.GetMarketArray()[christmas].weekday, 7) << symbol;
    }
}

TEST_F(MkdemoDatabaseTest, ComputedMarketsAwaitTheirBreadth) {
    struct Case {
        const char* symbol;
        const char* breadth;
    };
    // A null breadth means that the market covers a group or sector of the demo's choosing, so its
    // name is looked up in the master list instead of being compared with a fixed one.
    const Case cases[] = {{"ALLMKT", "ALLSTOCK"},
                          {"ALLMKT2", "ALLSTOCK"},
                          {"WATCHMKT", "WATCH"},
                          {"TECHMKT", nullptr},
                          {"GRPMKT", nullptr}};
    std::set<ClassType> universes;
    for (const Case& c : cases) {
        TickerPtr t(GetTicker(c.symbol, TICKER_READ, ctUndefined));
        ASSERT_TRUE(t && !t->isBad()) << c.symbol;
        Market& m = static_cast<Market&>(*t);
        EXPECT_FALSE(m.DownLoad()) << c.symbol;
        EXPECT_STREQ(m.GetMarketCode(), "XX") << c.symbol;
        // A last day before the first is an empty range: the market exists but has no breadth yet.
        EXPECT_LT(m.GetMktLastData(), m.GetMktFirstData()) << c.symbol;
        if (c.breadth)
            EXPECT_STREQ(m.GetGrpFileName(), c.breadth) << c.symbol;
        else
            universes.insert(static_cast<ClassType>(records.at(m.GetGrpFileName()).classType));
    }
    // Two rows have no fixed name and the set must hold both classes, so one market covers a group
    // and the other a sector, in either order.
    EXPECT_EQ(universes, (std::set<ClassType>{ctGroup, ctSector}));
}

TEST_F(MkdemoDatabaseTest, ListsHoldTheSectorTreeAndTheWatchList) {
    UserList sectors("SECTORS", 1, GetProjectPath());
    ASSERT_EQ(sectors.status, 0);
    NODEKEEPER node{};
    ASSERT_TRUE(sectors.TopSymbol(node));
    EXPECT_STREQ(node.symbol, "SECTORS");

    // Each level's children, with their classes from the master list.
    auto children = [&](const std::string& parent) {
        std::vector<NODEKEEPER> out;
        NODEKEEPER n{};
        // NextChild goes on from the node filled last, so the same n is passed throughout. The
        // level is collected whole before returning, so the nested loops below never have two
        // walks of this list open at once.
        for (int more = sectors.FirstChild(parent.c_str(), n); more; more = sectors.NextChild(n)) out.push_back(n);
        return out;
    };
    std::set<std::string> stocksInTree;
    const auto sectorNodes = children("SECTORS");
    EXPECT_GE(sectorNodes.size(), 5u);
    for (const NODEKEEPER& s : sectorNodes) {
        ASSERT_TRUE(records.count(s.symbol)) << s.symbol;
        EXPECT_EQ(records[s.symbol].classType, ctSector) << s.symbol;
        const auto groupNodes = children(s.symbol);
        EXPECT_GE(groupNodes.size(), 2u) << s.symbol;
        for (const NODEKEEPER& g : groupNodes) {
            ASSERT_TRUE(records.count(g.symbol)) << g.symbol;
            EXPECT_EQ(records[g.symbol].classType, ctGroup) << g.symbol;
            for (const NODEKEEPER& k : children(g.symbol)) {
                ASSERT_TRUE(records.count(k.symbol)) << k.symbol;
                EXPECT_EQ(records[k.symbol].classType, ctStock) << k.symbol;
                EXPECT_EQ(k.active, records[k.symbol].active) << k.symbol;
                // insert reports false for a symbol already seen, which is how a stock placed in
                // two groups is caught.
                EXPECT_TRUE(stocksInTree.insert(k.symbol).second) << k.symbol << " sits in two groups";
            }
        }
    }
    // All the symbols collected are distinct stocks of the master list, so an equal count means
    // that no stock is left out of the tree.
    EXPECT_EQ(static_cast<int>(stocksInTree.size()), Count(ctStock));

    UserList watch("WATCH", 1, GetProjectPath());
    ASSERT_EQ(watch.status, 0);
    int watched = 0;
    NODEKEEPER n{};
    for (int more = watch.FirstChild("WATCH", n); more; more = watch.NextChild(n)) {
        EXPECT_TRUE(records.count(n.symbol)) << n.symbol;
        ++watched;
    }
    EXPECT_EQ(watched, 20);
}

// The fundamentals as the outside program leaves them after its rating:
// about twenty values per stock, some missing, some 0, some above 1e10, every
// universe ranked, and a rating for the stocks.
TEST_F(MkdemoDatabaseTest, StocksCarryFundamentalsRankedInEveryUniverseAndRated) {
    FundData data;
    ASSERT_EQ(data.status, 0);
    std::map<std::string, int> fields, ranked;
    int zeros = 0, huge = 0, rated = 0;
    for (int more = data.DbFirst(0); more; more = data.DbNext(0)) {
        char bytes[kFundRecordSize];
        data.GetRawBuffer(bytes, sizeof bytes);
        FundDesc d{};  // tick, service, fieldnum, bdte, value, rank at 0, 9, 10, 12, 14, 22
        // Eight bytes are copied into a zeroed record, so a symbol that fills all eight is still
        // followed by a zero.
        std::memcpy(d.tick, bytes, 8);
        d.fieldnum = ll::LoadI16(bytes + 10);
        // The value starts at byte 14, which is not a multiple of eight, so it is loaded from the
        // bytes and not read through a double pointer.
        d.value = ll::LoadF64(bytes + 14);
        d.rank = ll::LoadI16(bytes + 22);
        EXPECT_EQ(records[d.tick].classType, ctStock) << d.tick;
        // Field 998 is the rating, with a value from 0 to 999 and rank 0. It is left out of the
        // per-stock counts, which would otherwise run one too high.
        if (d.fieldnum == 998) {
            rated += d.rank == 0 && d.value >= 0 && d.value <= 999;
            continue;
        }
        ++fields[d.tick];
        // A negative rank means unranked. The entry is made either way, so a field that is never
        // ranked stays at 0 and fails the check below.
        ranked[std::to_string(d.fieldnum)] += d.rank >= 0;
        zeros += d.value == 0;
        huge += d.value > 1e10;
    }
    EXPECT_EQ(static_cast<int>(fields.size()), Count(ctStock));
    int total = 0;
    for (const auto& [ticker, n] : fields) {
        EXPECT_LE(n, 20) << ticker;
        total += n;
    }
    // With 30 stocks the total must lie from 541 to 599: nearly twenty values each, but fewer than
    // the 600 of a full set. A missing value has no record, unlike a stored 0.
    EXPECT_GT(total, 18 * Count(ctStock));
    EXPECT_LT(total, 20 * Count(ctStock)) << "some values are missing";
    EXPECT_GT(zeros, 0);
    EXPECT_GT(huge, 0);
    EXPECT_GT(rated, Count(ctStock) / 2);
    for (const char* field : {"1", "7", "16", "5", "3", "12", "9", "11", "2"})  // 'M', 'L', 'S' and 'G'
        EXPECT_GT(ranked[field], 0) << field;
    UserList report("VALUE", 1, GetProjectPath());
    ASSERT_EQ(report.status, 0);
    NODEKEEPER node{};
    EXPECT_TRUE(report.FirstChild("VALUE", node));
}

}  // namespace

namespace {

// The data CD beside the demo of the same options: its master table lists
// exactly its upper-case data files, some of which the demo has too, across
// classes and several exchanges; the home is left as it was.
TEST_F(MkdemoDatabaseTest, TheDataCdListsItsFilesAndSharesSomeTickersWithTheDemo) {
    // The CD folder lies inside the home, so its files have to be taken out of the second snapshot
    // before the two are compared.
    const std::string cd = home() + "cd/";
    const auto before = Snapshot(home());
    std::vector<std::string> args = {"--cd", cd};
    args.insert(args.end(), kSmall.begin(), kSmall.end());
    ASSERT_EQ(lltest::runProgram("mkdemo", args), 0);
    auto after = Snapshot(home());
    std::erase_if(after, [](const auto& file) { return file.first.rfind("cd/", 0) == 0; });
    EXPECT_EQ(after, before);
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(cd)) files.insert(entry.path().filename().string());
    EXPECT_TRUE(files.count("MASTER.ADF") && files.count("MASTER.NDX"));
    MasterList table(1, "MASTER", cd.c_str());
    ASSERT_EQ(table.status, 0);
    std::set<std::string> markets, classes, listed;
    int shared = 0;
    for (int more = table.DbFirst(0); more; more = table.DbNext(0)) {
        SymDesc record{};
        table.GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
        // The name is built in upper case and compared exactly, so a data file with a lower-case
        // name would count as unlisted.
        listed.insert(std::string(record.ticker) + ".DTA");
        markets.insert(record.market);
        classes.insert(std::to_string(record.classType));
        shared += records.count(record.ticker) ? 1 : 0;
    }
    files.erase("MASTER.ADF");
    files.erase("MASTER.NDX");
    // With the table's own two files removed, equality works both ways: no file without a record
    // and no record without a file.
    EXPECT_EQ(listed, files);
    EXPECT_GT(shared, 0);
    // The division drops the remainder: with 41 files listed the limit is 20, so at most 19 may be
    // shared.
    EXPECT_LT(shared, static_cast<int>(listed.size()) / 2);
    EXPECT_GE(markets.size(), 4u);
    EXPECT_GE(classes.size(), 2u);
}

}  // namespace
