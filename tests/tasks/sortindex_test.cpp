// The master list's sort index: which index a sort word asks for, the order
// a walk of it gives, and when an existing index is kept or made again.
#include "tasks/masterfiles.h"
#include "tests/support/testdb.h"
#include "tests/tasks/fakehost.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class SortIndex : public lltest::SuiteHomeTest {
protected:
    lltest::TestDb db{home()};

    SortIndex() {
        db.Equity({"eq/"}).Groups("grp/").Markets("mkt/").Master();
        // Added out of ticker order; each key orders them differently.
        Add("CCC", "Mid", ctStock, "C2", "U1", "NY");
        Add("AAA", "Zeta", ctStock, "C3", "U2", "NY");
        Add("DDD", "Alpha", ctStock, "C4", "U4", "AM");
        Add("BBB", "Alpha", ctIndex, "C1", "U3", "OC");
    }

    void Add(const char* symbol, const char* description, ClassType type, const char* cusip, const char* urc,
             const char* market) {
        MasterList list(2, "master", db.EquityPath().c_str());
        SymDesc record{};
        std::strcpy(record.ticker, symbol);
        std::strcpy(record.description, description);
        std::strcpy(record.cusip, cusip);
        std::strcpy(record.urc, urc);
        std::strcpy(record.market, market);
        record.classType = static_cast<int16_t>(type);
        ASSERT_NE(list.AddTicker(&record), 0);
    }

    // The symbols in the order of the named index.
    static std::vector<std::string> Walk(DBASE& table, const char* index) {
        std::vector<std::string> symbols;
        const int handle = table.OpenIndex(index);
        if (handle < 1) return {"no index"};
        for (int ok = table.DbFirst(handle); ok; ok = table.DbNext(handle)) {
            SymDesc record{};
            table.GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
            symbols.emplace_back(record.ticker);
        }
        table.CloseIndex(handle);
        return symbols;
    }

    // The key fields of an index, by number.
    static std::vector<int> Keys(DBASE& table, const char* index) {
        NDXINFO info{};
        if (!table.GetIndexInfo(index, &info)) return {-1};
        std::vector<int> keys;
        for (int i = 0; i < NDX_MAXFIELDS && info.fields[i] != NDX_ENDFIELDS; ++i) keys.push_back(info.fields[i]);
        return keys;
    }
};

// Field numbers of the master record.
enum { kTicker = 0, kCusip = 1, kDescription = 2, kMarket = 3, kUrc = 5, kClass = 6 };

TEST_F(SortIndex, EachSortWordGivesItsIndexAndOrder) {
    const struct {
        int word;
        const char* index;
        std::vector<int> keys;
        std::vector<std::string> order;
    } cases[] = {
        {257, "ticker", {kTicker}, {"AAA", "BBB", "CCC", "DDD"}},
        {0x0201, "ticker", {kTicker}, {"AAA", "BBB", "CCC", "DDD"}},  // no secondary after the ticker
        {0x0402, "view", {kDescription, kClass}, {"DDD", "BBB", "CCC", "AAA"}},
        {0x0406, "view", {kDescription, kClass}, {"DDD", "BBB", "CCC", "AAA"}},  // lowest bit counts
        {0x0104, "view", {kClass, kTicker}, {"AAA", "CCC", "DDD", "BBB"}},
        {0x0008, "view", {kCusip}, {"BBB", "CCC", "AAA", "DDD"}},
        {0x0110, "view", {kUrc, kTicker}, {"CCC", "AAA", "BBB", "DDD"}},
        {0x0120, "view", {kMarket, kTicker}, {"DDD", "AAA", "CCC", "BBB"}},
        {0x0202, "view", {kDescription}, {}},  // a secondary equal to the primary is dropped
        {0x4002, "view", {kDescription}, {}},  // an unknown secondary bit is no key
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        MasterList table(2, "master", db.EquityPath().c_str());
        ASSERT_EQ(table.status, 0);
        char name[34] = "junk";
        EXPECT_EQ(SetUpSortFlags(c.word, &table, name), name);
        EXPECT_STREQ(name, c.index);
        EXPECT_EQ(Keys(table, c.index), c.keys);
        if (!c.order.empty()) {
            EXPECT_EQ(Walk(table, c.index), c.order);
        }
        // The index serves the table's own lookups as well.
        SymDesc probe{};
        std::strcpy(probe.ticker, "DDD");
        EXPECT_NE(table.FindTicker(&probe), 0);
    }
}

TEST_F(SortIndex, AMatchingIndexIsKeptAndADifferentOneMadeAgain) {
    const std::string adf = db.EquityPath() + "master.adf";
    char name[34];
    {
        MasterList table(2, "master", db.EquityPath().c_str());
        SetUpSortFlags(0x0402, &table, name);
    }
    const std::string made = lltest::readFile(adf);
    {
        MasterList table(2, "master", db.EquityPath().c_str());
        SetUpSortFlags(0x0402, &table, name);
        SetUpSortFlags(0x0101, &table, name);  // the ticker index is there from the start
    }
    EXPECT_TRUE(lltest::readFile(adf) == made);  // nothing was written

    MasterList table(2, "master", db.EquityPath().c_str());
    SetUpSortFlags(0x0004, &table, name);
    EXPECT_STREQ(name, "view");
    EXPECT_EQ(Keys(table, "view"), std::vector<int>{kClass});
    EXPECT_EQ(Walk(table, "view").back(), "BBB");  // the one Index after the stocks
    EXPECT_EQ(Walk(table, "ticker"), (std::vector<std::string>{"AAA", "BBB", "CCC", "DDD"}));
}

TEST_F(SortIndex, AWordWithoutAPrimaryKeyGivesAViewInTheOrderRecordsWereAdded) {
    char name[34];
    {
        MasterList table(2, "master", db.EquityPath().c_str());
        SetUpSortFlags(0x0200, &table, name);
    }
    const std::string made = lltest::readFile(db.EquityPath() + "master.adf");
    MasterList table(2, "master", db.EquityPath().c_str());
    SetUpSortFlags(0x0300, &table, name);  // no primary either: the same index
    EXPECT_TRUE(lltest::readFile(db.EquityPath() + "master.adf") == made);
    EXPECT_STREQ(name, "view");
    EXPECT_EQ(Keys(table, "view"), std::vector<int>{});
    EXPECT_EQ(Walk(table, "view"), (std::vector<std::string>{"CCC", "AAA", "DDD", "BBB"}));
}

TEST_F(SortIndex, MasterFilesExistOnlyWithBothHalves) {
    EXPECT_EQ(MasterFilesExist(db.EquityPath().c_str()), 1);
    EXPECT_EQ(MasterFilesExist(home().c_str()), 0);
    std::remove((db.EquityPath() + "master.ndx").c_str());
    EXPECT_EQ(MasterFilesExist(db.EquityPath().c_str()), 0);
}

}  // namespace
