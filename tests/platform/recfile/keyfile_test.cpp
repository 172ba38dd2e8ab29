// Key files: the order of keys in an index (component by component), prefix
// and exact searches, the key where a failed search stops, and the cursor at
// both ends of an index.
#include "platform/recfile/tbtree.h"
#include "tests/platform/recfile/recfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace lltest;

namespace {

class RecfileKeyFile : public lltest::SuiteHomeTest {
protected:
    RecfileKeyFile() : file("order.lis", NDX_CREATE, home().c_str()) { index = file.CreateNdx("main", 1, 64); }

    // The key the cursor is on, or "none".
    std::string current() {
        char out[NDX_MAXKEY];
        int n = file.CurrentKey(index, out);
        return n < 0 ? "none" : Hex(std::string(out, static_cast<std::size_t>(n)));
    }

    void insertAll(const std::vector<std::string>& keys) {
        for (std::size_t i = 0; i < keys.size(); ++i)
            ASSERT_EQ(file.Insert(index, keys[i].data(), static_cast<long>(i)), 0) << i;
    }

    TBtree file;
    int index = -1;
};

TEST_F(RecfileKeyFile, KeysOrderComponentByComponent) {
    // Ascending, as the suite orders them: integers by signed value, bytes and
    // texts by unsigned byte, a shorter text before a longer one it begins, and
    // a key before every longer key it begins.
    const std::vector<std::string> ascending = {
        Key({C(0x00), S("Z")}),
        Key({C(0x7F)}),
        Key({C(0x80)}),
        Key({C(0xFF)}),
        Key({S("")}),
        Key({S("A")}),
        Key({S("AB")}),
        Key({S("AB"), S("Z")}),
        Key({S("ABC"), S("A")}),
        Key({S("AC")}),
        Key({S("a")}),
        Key({S("\xE9")}),
        Key({I(-32768), C('A')}),
        Key({I(-256)}),
        Key({I(-1), C('A')}),
        Key({I(0)}),
        Key({I(1)}),
        Key({I(255)}),
        Key({I(256)}),
        Key({I(32767)}),
    };
    std::vector<std::string> shuffled = ascending;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    insertAll(shuffled);

    std::vector<std::string> forward, backward;
    for (long v = file.Next(index); v != -1; v = file.Next(index))
        forward.push_back(shuffled[static_cast<std::size_t>(v)]);
    for (long v = file.Prev(index); v != -1; v = file.Prev(index))
        backward.push_back(shuffled[static_cast<std::size_t>(v)]);
    std::reverse(backward.begin(), backward.end());
    ASSERT_EQ(forward.size(), ascending.size());
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        EXPECT_EQ(Hex(forward[i]), Hex(ascending[i])) << "position " << i;
        EXPECT_EQ(Hex(backward[i]), Hex(ascending[i])) << "position " << i << " walking back";
    }
}

TEST_F(RecfileKeyFile, PrefixSearchKeyCheckAndCurrentKey) {
    insertAll({Key({C(0), S("AB")}), Key({C(0), S("ABC")}), Key({C(1), S("AB")}), Key({C(1), S("B")})});
    std::string kind0 = Key({C(0)}), ab = Key({C(0), S("AB")});

    EXPECT_EQ(file.Locate(index, kind0.data(), NDX_PREFIX), 0);
    EXPECT_EQ(current(), Hex(Key({C(0), S("AB")})));
    EXPECT_EQ(file.KeyCheck(index, kind0.data()), NDX_KEYMATCH);
    EXPECT_EQ(file.Next(index), 1);
    EXPECT_EQ(file.KeyCheck(index, kind0.data()), NDX_KEYMATCH);
    // A text component is whole: "AB" does not begin "ABC".
    EXPECT_EQ(file.KeyCheck(index, ab.data()), 0);
    EXPECT_EQ(file.Next(index), 2);
    EXPECT_EQ(file.KeyCheck(index, kind0.data()), 0);

    EXPECT_EQ(file.Locate(index, ab.data(), NDX_PREFIX), 0);
    EXPECT_EQ(file.Locate(index, ab.data(), NDX_EXACT), 0);
    std::string kind2 = Key({C(2)});
    EXPECT_EQ(file.Locate(index, kind2.data(), NDX_PREFIX), -1);
    EXPECT_EQ(file.Locate(index, kind0.data(), NDX_EXACT), -1);  // a prefix is not the key itself
    EXPECT_EQ(file.Locate(index, kind0.data(), 3), -1);          // no such mode
}

TEST_F(RecfileKeyFile, FailedSearchStopsAtTheNearestKey) {
    insertAll({Key({S("BB")}), Key({S("DD")})});
    struct Case {
        std::string sought;
        std::string stoppedAt;
    } cases[] = {
        {Key({S("A")}), Key({S("BB")})},  // before the first: the first
        {Key({S("C")}), Key({S("DD")})},  // between: the next
        {Key({S("BBB")}), Key({S("DD")})},
        {Key({S("E")}), Key({S("DD")})},  // after the last: the last
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file.Locate(index, c.sought.data(), NDX_EXACT), -1) << Hex(c.sought);
        EXPECT_EQ(current(), Hex(c.stoppedAt)) << Hex(c.sought);
        // The caller takes the nearest record by searching the key it got.
        char nearest[NDX_MAXKEY];
        file.CurrentKey(index, nearest);
        EXPECT_NE(file.Locate(index, nearest, NDX_EXACT), -1);
    }
}

TEST_F(RecfileKeyFile, CursorAtBothEnds) {
    EXPECT_EQ(file.Next(index), -1);  // empty index
    EXPECT_EQ(current(), "none");
    std::string any = Key({S("A")});
    EXPECT_EQ(file.Locate(index, any.data(), NDX_PREFIX), -1);

    insertAll({Key({S("A")}), Key({S("B")}), Key({S("C")})});
    TBtree again("order.lis", NDX_READ, home().c_str());  // a fresh cursor stands before the first key
    ASSERT_EQ(again.status, NDX_OK);
    EXPECT_EQ(again.Prev(index), -1);
    EXPECT_EQ(again.Next(index), 0);

    EXPECT_EQ(file.Locate(index, Key({S("C")}).data(), NDX_EXACT), 2);
    EXPECT_EQ(file.Next(index), -1);  // past the last
    EXPECT_EQ(file.Next(index), -1);
    EXPECT_EQ(current(), "none");
    EXPECT_EQ(file.Prev(index), 2);  // and back
    EXPECT_EQ(file.Prev(index), 1);
    EXPECT_EQ(file.Prev(index), 0);
    EXPECT_EQ(file.Prev(index), -1);  // before the first
    EXPECT_EQ(file.Next(index), 0);
}

TEST_F(RecfileKeyFile, EntriesAreKeyAndValuePairs) {
    std::string k = Key({S("K")});
    EXPECT_EQ(file.Insert(index, k.data(), 5), 0);
    EXPECT_EQ(file.Insert(index, k.data(), 3), 0);   // same key, another value
    EXPECT_EQ(file.Insert(index, k.data(), 5), -1);  // the same entry twice
    EXPECT_EQ(file.Locate(index, k.data(), NDX_EXACT), 3);
    EXPECT_EQ(file.Next(index), 5);
    EXPECT_EQ(file.Delete(index, k.data(), 4), -1);  // no such entry
    EXPECT_EQ(file.Delete(index, k.data(), 3), 0);
    EXPECT_EQ(file.Locate(index, k.data(), NDX_EXACT), 5);
    EXPECT_EQ(file.Insert(9, k.data(), 1), -1);  // no such index
}

TEST_F(RecfileKeyFile, IndexesHaveTheirOwnCursorsAndOutliveTheObject) {
    int second = file.CreateNdx("second", 0, 16);
    ASSERT_EQ(second, 1);
    EXPECT_EQ(file.CreateNdx("second", 0, 16), -1);  // the name is taken
    EXPECT_EQ(file.CreateNdx("huge", 0, NDX_MAXKEY + 1), -1);
    insertAll({Key({S("A")}), Key({S("B")})});
    ASSERT_EQ(file.Insert(second, Key({S("Z")}).data(), 9), 0);
    EXPECT_EQ(file.Next(index), 0);
    EXPECT_EQ(file.Next(second), 9);
    EXPECT_EQ(file.Next(index), 1);

    TBtree reopened("ORDER.LIS", NDX_READWRITE, home().c_str());  // names resolve without regard to case
    ASSERT_EQ(reopened.status, NDX_OK);
    EXPECT_EQ(reopened.OpenNdx("second"), second);
    EXPECT_EQ(reopened.OpenNdx("main"), index);
    EXPECT_EQ(reopened.OpenNdx("third"), -1);
    EXPECT_EQ(reopened.Locate(second, Key({S("Z")}).data(), NDX_EXACT), 9);
}

}  // namespace
