// User lists under kills, races and hostile files: a link killed at any
// write is there whole or not at all, a half link an older program left behind
// is removed, two programs linking a pair both ways round at the same moment
// cannot make a cycle, a list 100,000 levels deep is checked and cleared, and
// a key with a byte after its end mark is no link and loops no walk.
#include "market/userlist.h"

#include "tests/market/listtools.h"
#include "tests/support/killpoint/killpoint.h"
#include "tests/support/testdb.h"

#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using lltest::AllKeys;
using lltest::Parents;
using lltest::RawLink;
using lltest::Tree;

class UserListSafetyTest : public lltest::SuiteHomeTest {
protected:
    UserListSafetyTest() { db.Equity({"equity/"}); }

    lltest::TestDb db{home()};

    std::string dir() const { return home(); }

    // The list LIST: root, the groups P and Q, and Q -> C (inactive).
    void makeList() {
        UserList list("LIST.lis", 4, dir().c_str());
        ASSERT_EQ(list.status, 0);
        ASSERT_TRUE(list.SetParentChild("LIST", "P", 1, 1));
        ASSERT_TRUE(list.SetParentChild("LIST", "Q", 1, 2));
        ASSERT_TRUE(list.SetParentChild("Q", "C", 0, 5));
    }

    // The keys of the link parent -> child as the two sides see them: how many
    // child entries of parent name child, and how many parent links of child
    // name parent.
    std::pair<int, int> linkKeys(const char* parent, const char* child) {
        UserList list("LIST.lis", 1, dir().c_str());
        std::pair<int, int> keys{0, 0};
        for (const NODEKEEPER& node : list.Children(parent)) keys.first += std::strcmp(node.symbol, child) == 0;
        NODEKEEPER node;
        for (int found = list.FindSymbol(child, node); found; found = list.FindNextSymbol(node))
            keys.second += std::strcmp(node.parent, parent) == 0;
        return keys;
    }
};

struct LinkChange {
    const char* name;
    std::function<void(UserList&)> change;
};

// Each change of a link, killed before each of the writes it makes: the
// links it touches are whole afterwards, either as they were or as changed.
TEST_F(UserListSafetyTest, ALinkKilledAtAnyWriteIsWholeOrAbsent) {
    const LinkChange changes[] = {
        {"insert", [](UserList& l) { l.SetParentChild("P", "C", 1, 3); }},
        {"remove", [](UserList& l) { l.DelSingleParentChild("Q", "C"); }},
        {"state", [](UserList& l) { l.ChangeStatus("C", 1); }},
        {"subtree", [](UserList& l) { l.DelParentChild("LIST", "Q"); }},
    };
    for (const LinkChange& c : changes) {
        SCOPED_TRACE(c.name);
        auto work = [&] {
            UserList list("LIST.lis", 2, dir().c_str());
            c.change(list);
        };
        makeList();
        const std::vector<std::string> before = AllKeys("LIST.lis", dir());
        const int writes = lltest::CountCalls(lltest::KillCall::Pwrite, work);
        ASSERT_GT(writes, 0);
        const std::vector<std::string> after = AllKeys("LIST.lis", dir());
        ASSERT_NE(after, before);
        for (int n = 1; n <= writes; ++n) {
            makeList();
            ASSERT_TRUE(lltest::RunKilledAt(lltest::KillCall::Pwrite, n, work).killed);
            const std::vector<std::string> keys = AllKeys("LIST.lis", dir());
            EXPECT_TRUE(keys == before || keys == after) << "killed at write " << n << " of " << writes;
        }
    }
}

// A program killed between the two inserts of a link, before links were
// written whole, left a down key without its up key: removing the link
// removes it, and linking again lists the child once.
TEST_F(UserListSafetyTest, AHalfLinkLeftByAnOlderProgramIsRemoved) {
    makeList();
    {
        TBtree raw("LIST.lis", 2, dir().c_str());
        RawLink(raw, "P", "C", 3, true);
    }
    EXPECT_EQ(linkKeys("P", "C"), std::make_pair(1, 0));
    UserList list("LIST.lis", 2, dir().c_str());
    EXPECT_TRUE(list.DelSingleParentChild("P", "C"));
    EXPECT_EQ(linkKeys("P", "C"), std::make_pair(0, 0));
    EXPECT_FALSE(list.DelSingleParentChild("P", "C"));
    ASSERT_TRUE(list.SetParentChild("P", "C", 1, 7));
    EXPECT_EQ(Tree(list, "P"), "P[C]");
    EXPECT_EQ(Parents(list, "C"), "P:1:7 Q:0:5");
}

// Two processes meet at a barrier in shared memory before each round and then
// link a fresh pair at once, one A -> B, the other B -> A.
TEST_F(UserListSafetyTest, TwoProgramsLinkingAPairBothWaysMakeNoCycle) {
    constexpr int kRounds = 200;
    makeList();
    struct Shared {
        std::atomic<int> arrived;
        int linked[kRounds][2];
    };
    void* memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    Shared* shared = new (memory) Shared{};
    auto name = [](char side, int round) { return side + std::to_string(round); };

    pid_t children[2];
    for (int side = 0; side < 2; ++side) {
        children[side] = fork();
        if (children[side] != 0) continue;
        UserList list("LIST.lis", 2, dir().c_str());
        for (int round = 0; round < kRounds; ++round) {
            shared->arrived.fetch_add(1);
            while (shared->arrived.load() < 2 * (round + 1)) {}
            std::string a = name('A', round), b = name('B', round);
            shared->linked[round][side] = side == 0 ? list.SetParentChild(a.c_str(), b.c_str(), 1, 0)
                                                    : list.SetParentChild(b.c_str(), a.c_str(), 1, 0);
        }
        _exit(list.status);
    }
    for (pid_t child : children) {
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    UserList list("LIST.lis", 1, dir().c_str());
    int cycles = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::string a = name('A', round), b = name('B', round);
        EXPECT_EQ(shared->linked[round][0] + shared->linked[round][1], 1) << "round " << round;
        // Each name's one possible parent is the other name.
        cycles += !Parents(list, a.c_str()).empty() && !Parents(list, b.c_str()).empty();
    }
    EXPECT_EQ(cycles, 0);
    munmap(memory, sizeof(Shared));
}

// A chain LIST -> L0 -> L1 -> ... 100,000 links long, written in one run.
TEST_F(UserListSafetyTest, AListAHundredThousandLevelsDeepIsCheckedAndCleared) {
    constexpr int kLevels = 100'000;
    auto level = [](int i) { return "L" + std::to_string(i); };
    {
        UserList list("DEEP.lis", 4, dir().c_str());
        ASSERT_EQ(list.status, 0);
        TBtree::WriteRun run(list);
        std::string parent = "DEEP";
        for (int i = 0; i < kLevels; ++i) {
            std::string child = level(i);
            RawLink(list, parent.c_str(), child.c_str(), 0);
            parent = child;
        }
        ASSERT_TRUE(run.commit());
    }
    UserList list("DEEP.lis", 2, dir().c_str());
    const std::string bottom = level(kLevels - 1);
    EXPECT_TRUE(list.SetParentChild(bottom.c_str(), "LEAF", 1, 0));
    EXPECT_FALSE(list.SetParentChild(bottom.c_str(), "l0", 1, 0));  // the top of the chain, in any case
    EXPECT_TRUE(list.DelParentChild("DEEP", "L0"));
    EXPECT_EQ(Tree(list, "DEEP"), "DEEP");
    EXPECT_EQ(AllKeys("DEEP.lis", dir()).size(), 2u);  // the root link alone
}

// At most this many steps of a walk: more means it went round in a loop.
constexpr int kStepLimit = 20;

// The children of parent, walked with NextChild from the first or with
// PrevChild from the last; " ..." at the end of a walk that went on too long.
std::string WalkedChildren(UserList& list, const char* parent, bool back = false) {
    NODEKEEPER node;
    int found = list.FirstChild(parent, node);
    NODEKEEPER next = node;
    for (int steps = 0; back && found && steps < kStepLimit && list.NextChild(next); ++steps) node = next;
    std::string text;
    for (int steps = 0; found && steps < kStepLimit;
         ++steps, found = back ? list.PrevChild(node) : list.NextChild(node))
        text += std::string(text.empty() ? "" : " ") + node.symbol;
    return found ? text + " ..." : text;
}

std::string WalkedParents(UserList& list, const char* symbol) {
    std::string text;
    NODEKEEPER node;
    int found = list.FindSymbol(symbol, node);
    for (int steps = 0; found && steps < kStepLimit; ++steps, found = list.FindNextSymbol(node))
        text += std::string(text.empty() ? "" : " ") + node.parent;
    return found ? text + " ..." : text;
}

// A file holding, beside the links P -> C2 and Q -> C2, copies of their keys
// with one byte more after the end mark: read as links, they decoded like
// the keys they copy, and each step of a walk re-located the copied key and
// stepped onto the copy again.
TEST_F(UserListSafetyTest, AKeyWithAByteAfterItsEndIsNoLinkAndLoopsNoWalk) {
    {
        UserList list("LIST.lis", 4, dir().c_str());
        for (auto [parent, child, order] : {std::tuple{"LIST", "P", 1},
                                            {"LIST", "Q", 2},
                                            {"P", "C1", 1},
                                            {"P", "C2", 2},
                                            {"P", "C3", 3},
                                            {"Q", "C2", 4}})
            ASSERT_TRUE(list.SetParentChild(parent, child, 1, order));
    }
    std::vector<std::string> copies;
    {
        UserList list("LIST.lis", 1, dir().c_str());
        char key[NDX_MAXKEY], down = 0, up = 1;
        for (auto [parent, order] : {std::pair<const char*, int16_t>{"P", 2}, {"Q", 4}}) {
            int length = list.MakeKey(0, key, "csis", &down, parent, &order, "C2");
            copies.emplace_back(key, length);  // the body and a byte 0 after it
            length = list.MakeKey(0, key, "cssi", &up, "C2", parent, &order);
            copies.emplace_back(key, length);
        }
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir() + "LIST.lis").c_str(), &db), SQLITE_OK);
    for (const std::string& copy : copies) {
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO ll_key VALUES (0, ?1, 0)", -1, &insert, nullptr);
        sqlite3_bind_blob(insert, 1, copy.data(), static_cast<int>(copy.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_finalize(insert);
    }
    sqlite3_close(db);

    UserList list("LIST.lis", 2, dir().c_str());
    EXPECT_EQ(WalkedChildren(list, "P"), "C1 C2 C3");
    EXPECT_EQ(WalkedChildren(list, "P", true), "C3 C2 C1");
    EXPECT_EQ(WalkedChildren(list, "Q"), "C2");
    EXPECT_EQ(WalkedParents(list, "C2"), "P Q");
    std::string children;
    for (const NODEKEEPER& node : list.Children("P")) children += node.symbol;
    EXPECT_EQ(children, "C1C2C3");
    EXPECT_TRUE(list.ChangeStatus("C2", 0));
    EXPECT_EQ(WalkedParents(list, "C2"), "P Q");
    EXPECT_TRUE(list.DelParentChild("LIST", "P"));
    EXPECT_EQ(WalkedParents(list, "C2"), "Q");
}

}  // namespace
