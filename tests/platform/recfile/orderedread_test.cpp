// A whole table read in an index's order: the same records, in the same
// order, as a walk of that index gives, whatever order they were added in.
#include "platform/recfile/dbase.h"
#include "tests/platform/recfile/recfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace lltest;

namespace {

using Rows = std::vector<std::pair<long, std::string>>;

class RecfileOrderedRead : public lltest::SuiteHomeTest {
protected:
    void SetUp() override { MakeStockTable(home()); }

    static Rows walk(DBASE& t, int index) {
        Rows rows;
        for (int ok = t.DbFirst(index); ok; ok = t.DbNext(index)) rows.emplace_back(t.DbGetRecordNumber(), Current(t));
        return rows;
    }

    static Rows ordered(DBASE& t, int index) {
        Rows rows;
        EXPECT_TRUE(t.ReadInOrder(index, [&](long number, const char* record, int length) {
            rows.emplace_back(number, std::string(record, static_cast<std::size_t>(length)));
        }));
        return rows;
    }
};

// Keys that differ only past their first bytes, texts that begin others,
// bytes above 0x7F, equal keys (by record number), negative shorts, a text
// filling its field with no end, and a record removed.
TEST_F(RecfileOrderedRead, GivesTheRecordsOfEachIndexAsItsWalkDoes) {
    DBASE t("stock", NDX_READWRITE, home().c_str());
    ASSERT_EQ(t.status, NDX_OK);
    std::string full = Stock("", 3, 'B');
    full.replace(0, 9, "ABCDEFGHZ");
    for (const std::string& record :
         {Stock("ABCDEFGB", 1, 'C'), Stock("IBM", -2, 'A'), Stock("ABCDEFGA", 1, 'C'), Stock("AB", 7, 'A'),
          Stock("\xC9T", 0, 'B'), Stock("ABC", -300, 'A'), Stock("IBM", -2, 'A', 9.5), full, Stock("GONE", 1, 'Z'),
          Stock("A", 32767, 'A'), Stock("ZZ", -32768, 'C'), Stock("IBM", 5, 'A')})
        ASSERT_TRUE(AddStock(t, record));
    const int ticker = t.OpenIndex("ticker"), grade = t.OpenIndex("grade");
    ASSERT_NE(t.DbSearch(ticker, Key({S("GONE")}).c_str(), NDX_EXACT), 0);
    ASSERT_NE(t.DbDelete(), 0);

    for (const int index : {0, ticker, grade}) {
        SCOPED_TRACE(index);
        const Rows expected = walk(t, index);
        ASSERT_EQ(expected.size(), 11u);
        EXPECT_EQ(ordered(t, index), expected);
    }
}

TEST_F(RecfileOrderedRead, LeavesTheCurrentRecordAndTheWalkWhereTheyWere) {
    DBASE t("stock", NDX_READWRITE, home().c_str());
    for (const char* symbol : {"C", "A", "B"}) ASSERT_TRUE(AddStock(t, Stock(symbol, 1, 'A')));
    const int ticker = t.OpenIndex("ticker");
    ASSERT_NE(t.DbFirst(ticker), 0);
    EXPECT_EQ(ordered(t, ticker).size(), 3u);
    EXPECT_EQ(TickerOf(Current(t)), "A");
    ASSERT_NE(t.DbNext(ticker), 0);
    EXPECT_EQ(TickerOf(Current(t)), "B");
}

TEST_F(RecfileOrderedRead, AnUnknownIndexReadsNothing) {
    DBASE t("stock", NDX_READ, home().c_str());
    int calls = 0;
    EXPECT_FALSE(t.ReadInOrder(9, [&](long, const char*, int) { ++calls; }));
    EXPECT_FALSE(t.ReadInOrder(-1, [&](long, const char*, int) { ++calls; }));
    EXPECT_EQ(calls, 0);
}

}  // namespace
