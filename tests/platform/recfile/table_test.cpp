// Tables: the layout made at creation, records added, found, changed and
// removed with their keys in step, stable record numbers, the record buffer,
// walks (also while changing what they walk) and index rebuilds.
#include "platform/recfile/dbase.h"
#include "tests/platform/recfile/recfixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace lltest;

namespace {

// These tests drive a DBASE table through its own calls and check that the stored records, their
// numbers and the index walks agree. SetUp makes a stock table before the test body runs, and the
// test then opens its own DBASE objects on it. Nearly everything turns on one piece of shared
// state, the object's current record: searches, steps and adds set it, while reads, updates and
// deletes act on it. The helpers move it too, so a test has to find its record again after a walk
// before changing it.
class RecfileTable : public lltest::SuiteHomeTest {
protected:
    void SetUp() override { MakeStockTable(home()); }

    // Tickers of the records in the order of an index walk.
    static std::vector<std::string> walk(DBASE& t, int index) {
        // The table is passed by reference because the walk moves its position, and the loop ends
        // when DbFirst or DbNext returns 0. An empty table gives an empty list.
        std::vector<std::string> seen;
        for (int ok = t.DbFirst(index); ok; ok = t.DbNext(index)) seen.push_back(TickerOf(Current(t)));
        return seen;
    }

    // Besides answering, a hit makes the record current, and callers rely on that for the Current,
    // PutRawBuffer, DbUpdate or DbDelete that follows. The key goes through MakeKey because an
    // index compares built keys, not the plain ticker text.
    static bool find(DBASE& t, int index, const char* ticker) {
        char key[NDX_MAXKEY];
        t.MakeKey(index, key, "s", ticker);
        return t.DbSearch(index, key, NDX_EXACT) != 0;
    }
};

TEST_F(RecfileTable, CreationDefinesFieldsAndIndexes) {
    EXPECT_TRUE(std::filesystem::exists(homeFile("stock.adf")));
    EXPECT_TRUE(std::filesystem::exists(homeFile("stock.ndx")));
    DBASE t("stock", NDX_READ, home().c_str());
    ASSERT_EQ(t.status, NDX_OK);
    const char* names[] = {"ticker", "class", "grade", "price", "active"};
    // A field's number is its position in the definition, counted from 0. Index definitions name
    // their fields by these numbers, so reordering the fields would change what each index sorts
    // by.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t.GetFieldNumber(names[i]), i);
    EXPECT_EQ(t.GetFieldNumber("Ticker"), -1);
    EXPECT_EQ(t.GetFieldNumber("volume"), -1);

    NDXINFO info;
    ASSERT_NE(t.GetIndexInfo("grade", &info), 0);
    EXPECT_STREQ(info.name, "grade");
    EXPECT_EQ(info.type, 1);
    // Grade, then class, then ticker, closed by 0xFF. The explicit length 4 is needed because
    // field number 0 is also a zero byte, which would end a plain C string after two bytes.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(info.fields), 4), std::string("\x02\x01\x00\xFF", 4));
    EXPECT_EQ(t.GetIndexInfo("view", &info), 0);
    // Handles of named indexes start at 1, since 0 is taken by the walk in record number order. A
    // missing name gives -1, not 0.
    EXPECT_EQ(t.OpenIndex("ticker"), 1);
    EXPECT_EQ(t.OpenIndex("grade"), 2);
    EXPECT_EQ(t.OpenIndex("view"), -1);
    EXPECT_EQ(t.GetNumRecords(), 0);
}

TEST_F(RecfileTable, RecordsAndTheirKeysChangeTogether) {
    DBASE t("stock", NDX_READWRITE, home().c_str());
    int byTicker = t.OpenIndex("ticker");
    ASSERT_TRUE(AddStock(t, Stock("IBM", 1, 'A')));
    ASSERT_TRUE(AddStock(t, Stock("MSFT", 1, 'B')));
    ASSERT_TRUE(AddStock(t, Stock("T", 2, 'A')));
    EXPECT_EQ(t.GetNumRecords(), 3);

    ASSERT_TRUE(find(t, byTicker, "MSFT"));
    EXPECT_EQ(Hex(Current(t)), Hex(Stock("MSFT", 1, 'B')));

    // Renaming the record moves its key.
    std::string renamed = Stock("MSFX", 3, 'C');
    // PutRawBuffer fills the record buffer, and DbUpdate then stores it over the record that find
    // made current. Without the find above, the update would have no chosen record to replace.
    ASSERT_NE(t.PutRawBuffer(renamed.data(), kStockLength), 0);
    ASSERT_NE(t.DbUpdate(), 0);
    EXPECT_FALSE(find(t, byTicker, "MSFT"));
    ASSERT_TRUE(find(t, byTicker, "MSFX"));
    EXPECT_EQ(Hex(Current(t)), Hex(renamed));
    // Sorted by grade first: IBM (A, 1) and T (A, 2) come before MSFX, whose new grade C puts it
    // last. The key made from the old grade B must be gone from this index as well.
    EXPECT_EQ(walk(t, t.OpenIndex("grade")), (std::vector<std::string>{"IBM", "T", "MSFX"}));

    ASSERT_TRUE(find(t, byTicker, "MSFX"));
    ASSERT_NE(t.DbDelete(), 0);
    EXPECT_EQ(t.DbGetRecordNumber(), -1);
    EXPECT_EQ(t.DbDelete(), 0);  // nothing current any more
    EXPECT_FALSE(find(t, byTicker, "MSFX"));
    EXPECT_EQ(walk(t, byTicker), (std::vector<std::string>{"IBM", "T"}));
    EXPECT_EQ(walk(t, t.OpenIndex("grade")), (std::vector<std::string>{"IBM", "T"}));
    EXPECT_EQ(t.GetNumRecords(), 2);
}

TEST_F(RecfileTable, RecordNumbersAreNeverReused) {
    long a, b, c, d;
    {
        DBASE t("stock", NDX_READWRITE, home().c_str());
        ASSERT_TRUE(AddStock(t, Stock("A", 1, 'A')));
        a = t.DbGetRecordNumber();
        ASSERT_TRUE(AddStock(t, Stock("B", 1, 'A')));
        b = t.DbGetRecordNumber();
        ASSERT_TRUE(AddStock(t, Stock("C", 1, 'A')));
        c = t.DbGetRecordNumber();
        ASSERT_NE(t.DbDelete(), 0);  // the last one: its number must not come back
        ASSERT_TRUE(AddStock(t, Stock("D", 1, 'A')));
        d = t.DbGetRecordNumber();
    }
    EXPECT_GE(a, 0);
    EXPECT_LT(a, b);
    EXPECT_LT(c, d);
    // The writing object is closed by now, so the numbers have to hold in the file and not just in
    // the object that gave them out.
    DBASE t("stock", NDX_READ, home().c_str());
    struct {
        long number;
        const char* ticker;
    } expected[] = {{a, "A"}, {b, "B"}, {d, "D"}};
    for (auto& e : expected) {
        ASSERT_NE(t.DbLocateByRecordNumber(e.number), 0) << e.ticker;
        EXPECT_EQ(TickerOf(Current(t)), e.ticker);
        EXPECT_EQ(t.DbGetRecordNumber(), e.number);
    }
    // The loop left D current, so the empty result on the next line shows that a failed lookup
    // also clears the current record.
    EXPECT_EQ(t.DbLocateByRecordNumber(c), 0);
    EXPECT_EQ(Current(t), "");
    // Handle 0 walks the records by number.
    EXPECT_EQ(walk(t, 0), (std::vector<std::string>{"A", "B", "D"}));
}

TEST_F(RecfileTable, RecordBufferCopiesWhatItIsAskedTo) {
    DBASE t("stock", NDX_READWRITE, home().c_str());
    int byTicker = t.OpenIndex("ticker");
    char out[kStockLength + 4];
    EXPECT_EQ(t.GetRawBuffer(out, kStockLength), 0);  // no record current yet
    ASSERT_TRUE(AddStock(t, Stock("IBM", 1, 'A', 99.5, 1)));

    // A caller that owns only the head of the record keeps the stored tail.
    ASSERT_TRUE(find(t, byTicker, "IBM"));
    std::string head = Stock("IBM", 7, 'Z').substr(0, 12);
    // The find loaded the whole stored record, and these 12 bytes replace only ticker, class and
    // grade. Price 99.5 and the active flag stay in the buffer and are written back by DbUpdate.
    ASSERT_NE(t.PutRawBuffer(head.data(), 12), 0);
    ASSERT_NE(t.DbUpdate(), 0);
    ASSERT_TRUE(find(t, byTicker, "IBM"));
    EXPECT_EQ(Hex(Current(t)), Hex(Stock("IBM", 7, 'Z', 99.5, 1)));

    // Copies stop at the record's end, either way.
    std::memset(out, '#', sizeof out);
    // The buffer is four bytes longer than a record and the call is given its full size, so the
    // four '#' marks must survive.
    ASSERT_NE(t.GetRawBuffer(out, sizeof out), 0);
    EXPECT_EQ(std::string(out + kStockLength, 4), "####");
    std::string longer = Stock("LONG", 1, 'A') + "tail";
    ASSERT_NE(t.PutRawBuffer(longer.data(), static_cast<int>(longer.size())), 0);
    ASSERT_NE(t.DbAdd(), 0);
    ASSERT_TRUE(find(t, byTicker, "LONG"));
    EXPECT_EQ(Hex(Current(t)), Hex(Stock("LONG", 1, 'A')));
}

TEST_F(RecfileTable, IndexOrderPrefixSearchAndNearestRecord) {
    DBASE t("stock", NDX_READWRITE, home().c_str());
    for (auto r :
         {Stock("E", 2, 'B'), Stock("D", -1, 'B'), Stock("C", 300, 'A'), Stock("B", 2, 'B'), Stock("A", 5, 'C')})
        ASSERT_TRUE(AddStock(t, r));
    int byGrade = t.OpenIndex("grade");
    // Grade decides first, then class as a signed number, then ticker: C (A, 300), D (B, -1), B
    // and E (both B, 2), A (C, 5). Comparing class as unsigned bytes would put D after E.
    EXPECT_EQ(walk(t, byGrade), (std::vector<std::string>{"C", "D", "B", "E", "A"}));

    // Grade B alone: a key of the first component.
    char grade = 'B', key[NDX_MAXKEY], prefix[NDX_MAXKEY];
    t.MakeKey(byGrade, prefix, "c", &grade);
    std::vector<std::string> gradeB;
    // The prefix search stops at the first grade B key, but DbNext knows nothing of the prefix and
    // would run on to A with grade C. KeyCheck ends the loop there.
    for (int ok = t.DbSearch(byGrade, prefix, NDX_PREFIX); ok && t.KeyCheck(byGrade, prefix) == NDX_KEYMATCH;
         ok = t.DbNext(byGrade))
        gradeB.push_back(TickerOf(Current(t)));
    EXPECT_EQ(gradeB, (std::vector<std::string>{"D", "B", "E"}));

    // A failed search leaves no record current but stops at the next key.
    int byTicker = t.OpenIndex("ticker");
    t.MakeKey(byTicker, key, "s", "BB");
    EXPECT_EQ(t.DbSearch(byTicker, key, NDX_EXACT), 0);
    EXPECT_EQ(t.DbGetRecordNumber(), -1);
    EXPECT_EQ(Current(t), "");
    char nearest[NDX_MAXKEY];
    // "BB" falls between B and C, so the position rests on the key of C although no record is
    // current. CurrentKey reads that key, and an exact search with it makes the record current.
    ASSERT_GT(t.CurrentKey(byTicker, nearest), 0);
    ASSERT_NE(t.DbSearch(byTicker, nearest, NDX_EXACT), 0);
    EXPECT_EQ(TickerOf(Current(t)), "C");
}

TEST_F(RecfileTable, WalksThatChangeRecordsAsTheyGo) {
    DBASE t("stock", NDX_READWRITE, home().c_str());
    // Odd i gets grade A, so 20 of the 40 records do. Counting from 100 keeps all numbers at three
    // digits, so ticker order is also number order.
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(AddStock(t, Stock("T" + std::to_string(100 + i), 1, i % 2 ? 'A' : 'B')));
    int byTicker = t.OpenIndex("ticker");

    // Update every record on the way (the rank reset): each is visited once.
    std::vector<std::string> visited;
    for (int ok = t.DbFirst(byTicker); ok; ok = t.DbNext(byTicker)) {
        visited.push_back(TickerOf(Current(t)));
        std::string r = Current(t);
        r[9] = 9;  // class 9
        ASSERT_NE(t.PutRawBuffer(r.data(), kStockLength), 0);
        ASSERT_NE(t.DbUpdate(), 0);
    }
    EXPECT_EQ(visited.size(), 40u);
    EXPECT_EQ(visited.front(), "T100");
    EXPECT_EQ(visited.back(), "T139");

    // Delete every grade A record while walking the grade index.
    int byGrade = t.OpenIndex("grade");
    int deleted = 0;
    // After a delete no record is current, yet DbNext must still go on from the deleted key's
    // place. Skipping a neighbour or starting over would give a count other than 20.
    for (int ok = t.DbFirst(byGrade); ok; ok = t.DbNext(byGrade)) {
        if (Current(t)[11] != 'A') continue;
        ASSERT_NE(t.DbDelete(), 0);
        ++deleted;
    }
    EXPECT_EQ(deleted, 20);
    EXPECT_EQ(t.GetNumRecords(), 20);
    // The records left are those with even i, and as 100 + i has the same parity, their tickers
    // end in an even digit.
    for (const std::string& ticker : walk(t, byTicker)) EXPECT_EQ((ticker.back() - '0') % 2, 0) << ticker;
}

TEST_F(RecfileTable, IndexRebuildOverExistingRecords) {
    DBASE t("stock", NDX_READWRITE, home().c_str());
    for (auto r : {Stock("X", 3, 'A'), Stock("Y", 1, 'A'), Stock("Z", 2, 'A')}) ASSERT_TRUE(AddStock(t, r));

    // As the sort index is kept: made when absent, remade when its fields differ.
    NDXINFO byClass = {"view", 0, {1, 0xFF, 0xFF}};
    NDXINFO info;
    ASSERT_EQ(t.GetIndexInfo("view", &info), 0);
    ASSERT_NE(t.MakeIndex(&byClass), 0);
    int view = t.OpenIndex("view");
    EXPECT_EQ(walk(t, view), (std::vector<std::string>{"Y", "Z", "X"}));
    EXPECT_EQ(t.MakeIndex(&byClass), 0);  // the name is taken

    NDXINFO byTickerDesc = {"view", 0, {0, 0xFF}};
    ASSERT_NE(t.DeleteIndex("view"), 0);
    EXPECT_EQ(t.OpenIndex("view"), -1);
    EXPECT_EQ(t.DeleteIndex("view"), 0);
    ASSERT_NE(t.MakeIndex(&byTickerDesc), 0);
    int remade = t.OpenIndex("view");
    EXPECT_NE(remade, view);  // handles are not reused
    EXPECT_EQ(walk(t, remade), (std::vector<std::string>{"X", "Y", "Z"}));
    // The old handle stays dead even though an index of the same name exists again, so code that
    // remakes an index must call OpenIndex anew.
    EXPECT_EQ(t.DbFirst(view), 0);

    // An index without key fields holds every record, by number.
    NDXINFO none = {"none", 0, {0xFF}};
    ASSERT_NE(t.MakeIndex(&none), 0);
    EXPECT_EQ(walk(t, t.OpenIndex("none")), (std::vector<std::string>{"X", "Y", "Z"}));

    // Another object on the table keeps the new index in step when it adds.
    {
        DBASE other("stock", NDX_READWRITE, home().c_str());
        ASSERT_TRUE(AddStock(other, Stock("W", 0, 'A')));
    }
    // The first object uses a handle it opened before the other one added W, and must still see
    // the new key. W sorts first because this index is on the ticker.
    EXPECT_EQ(walk(t, remade), (std::vector<std::string>{"W", "X", "Y", "Z"}));
}

TEST_F(RecfileTable, DefinitionsThatCannotBeKept) {
    DBASE t("stock", NDX_READWRITE, home().c_str());
    EXPECT_EQ(t.MakeRecord(kStockFields), 0);  // a table's record is made once
    // In order: field 3 is the price, a double; the fields end at number 4, so 5 does not exist;
    // sixteen entries hold no 0xFF; and the name is empty.
    struct {
        const char* what;
        NDXINFO info;
    } refused[] = {
        {"a double cannot be a key", {"p", 0, {3, 0xFF}}},
        {"no such field", {"q", 0, {5, 0xFF}}},
        {"no end mark", {"r", 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
        {"no name", {"", 0, {0, 0xFF}}},
    };
    for (auto& r : refused) EXPECT_EQ(t.MakeIndex(&r.info), 0) << r.what;

    DBASE fresh("fresh", NDX_CREATE, home().c_str());
    const FLDINFO badLength[] = {{"n", FLD_SHORT, 4}, {"", 0, 0}};
    const FLDINFO badType[] = {{"n", 2, 2}, {"", 0, 0}};
    EXPECT_EQ(fresh.MakeRecord(badLength), 0);
    EXPECT_EQ(fresh.MakeRecord(badType), 0);
    EXPECT_EQ(fresh.DbAdd(), 0);  // no record yet
    // The refused definitions leave nothing behind, so the same object still accepts a good one.
    EXPECT_NE(fresh.MakeRecord(kStockFields), 0);
}

TEST_F(RecfileTable, KeysOfATableFollowOnlyItsRecords) {
    DBASE t("stock", NDX_READWRITE, home().c_str());
    std::string key = Key({S("X")});
    // Handle 1 is the ticker index. These key calls report failure as -1, whereas the record and
    // index calls of the table report it as 0.
    EXPECT_EQ(t.Insert(1, key.data(), 1), -1);
    EXPECT_EQ(t.Delete(1, key.data(), 1), -1);
    EXPECT_EQ(t.CreateNdx("keys", 1, 10), -1);

    DBASE reader("stock", NDX_READ, home().c_str());
    EXPECT_EQ(AddStock(reader, Stock("R", 1, 'A')), false);
    NDXINFO view = {"view", 0, {1, 0xFF}};
    EXPECT_EQ(reader.MakeIndex(&view), 0);
    EXPECT_EQ(reader.DeleteIndex("ticker"), 0);
    EXPECT_EQ(reader.GetNumRecords(), 0);
}

}  // namespace
