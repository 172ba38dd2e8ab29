// User lists on real key files: a list edited from fresh through every kind
// of change, a rename across the lists of the project directory that is all
// or nothing, an older unordered file, and files that already hold a cycle;
// the one-pass reads of a parent's children and a symbol's parents agree with
// the step-by-step walks.
#include "market/userlist.h"

#include "platform/suiteio/files.h"
#include "tests/market/listtools.h"
#include "tests/support/testdb.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using lltest::AllKeys;
using lltest::Parents;
using lltest::RawLink;
using lltest::Tree;

class UserListTest : public lltest::SuiteHomeTest {
protected:
    UserListTest() { db.Equity({"equity/"}); }

    lltest::TestDb db{home()};

    std::string dir() const { return home(); }
};

TEST_F(UserListTest, AFreshListThroughEveryKindOfChange) {
    UserList list("TECH.lis", 4, dir().c_str());
    ASSERT_EQ(list.status, 0);
    EXPECT_EQ(list.ordered, 1);
    NODEKEEPER node;
    ASSERT_TRUE(list.TopSymbol(node));
    EXPECT_STREQ(node.parent, "");
    EXPECT_STREQ(node.symbol, "TECH");
    EXPECT_FALSE(list.GetParent("TECH", node));

    ASSERT_TRUE(list.SetParentChild("TECH", "SEMI", 1, 2));
    ASSERT_TRUE(list.SetParentChild("TECH", "SOFT", 1, 1));
    ASSERT_TRUE(list.SetParentChild("SEMI", "INTC", 1, 1));
    ASSERT_TRUE(list.SetParentChild("SEMI", "AMD", 1, 0));
    ASSERT_TRUE(list.SetParentChild("SOFT", "MSFT", 1, 5));
    ASSERT_TRUE(list.SetParentChild("SOFT", "INTC", 0, 3));
    ASSERT_TRUE(list.SetParentChild("INTC", "CPU", 1, 1));
    // Children sort by their order number, not their name.
    EXPECT_EQ(Tree(list, "TECH"), "TECH[SOFT[INTC[CPU]- MSFT] SEMI[AMD INTC[CPU]]]");

    // Inserts that would close a loop are refused and change nothing.
    std::vector<std::string> before = AllKeys("TECH.lis", dir());
    EXPECT_FALSE(list.SetParentChild("CPU", "SEMI", 1, 0));
    EXPECT_FALSE(list.SetParentChild("CPU", "TECH", 1, 0));
    EXPECT_FALSE(list.SetParentChild("CPU", "semi", 1, 0));  // names compare without case
    EXPECT_FALSE(list.SetParentChild("AMD", "AMD", 1, 0));
    EXPECT_FALSE(list.SetParentChild("SOFT", "MSFT", 1, 5));  // already there
    EXPECT_EQ(AllKeys("TECH.lis", dir()), before);

    // A link reads the same from the child's side and from the parent's:
    // active links first, then the inactive ones.
    EXPECT_EQ(Parents(list, "INTC"), "SEMI:1:1 SOFT:0:3");
    ASSERT_TRUE(list.FirstChild("SOFT", node));
    EXPECT_STREQ(node.symbol, "INTC");
    EXPECT_EQ(node.active, 0);
    EXPECT_EQ(node.order, 3);
    ASSERT_TRUE(list.NextChild(node));
    EXPECT_STREQ(node.symbol, "MSFT");
    EXPECT_FALSE(list.NextChild(node));
    ASSERT_TRUE(list.FirstChild("SOFT", node) && list.NextChild(node));
    ASSERT_TRUE(list.PrevChild(node));
    EXPECT_STREQ(node.symbol, "INTC");
    EXPECT_FALSE(list.PrevChild(node));
    ASSERT_TRUE(list.GetParent("SEMI", node));
    EXPECT_STREQ(node.parent, "TECH");

    // SOFT lies above CPU only through an inactive link; a rename must see it.
    EXPECT_FALSE(list.CanRename("CPU", "SOFT"));
    EXPECT_FALSE(list.CanRename("SEMI", "CPU"));
    EXPECT_FALSE(list.CanRename("SEMI", "Semi"));
    EXPECT_TRUE(list.CanRename("CPU", "MSFT"));

    EXPECT_TRUE(list.ChangeStatus("INTC", 0));
    EXPECT_EQ(Parents(list, "INTC"), "SEMI:0:1 SOFT:0:3");
    EXPECT_TRUE(list.ChangeStatus("INTC", 1));
    EXPECT_EQ(Parents(list, "INTC"), "SEMI:1:1 SOFT:1:3");
    EXPECT_FALSE(list.ChangeStatus("TECH", 0));  // the walk reaches the root link
    EXPECT_TRUE(list.ChangeStatus("NOSUCH", 0));

    EXPECT_TRUE(list.DelSingleParentChild("SOFT", "INTC"));
    EXPECT_FALSE(list.DelSingleParentChild("SOFT", "INTC"));
    EXPECT_EQ(Tree(list, "TECH"), "TECH[SOFT[MSFT] SEMI[AMD INTC[CPU]]]");
    ASSERT_TRUE(list.SetParentChild("SOFT", "INTC", 1, 3));

    // Removing a group takes its whole subtree, also below children that
    // hang elsewhere too.
    before = AllKeys("TECH.lis", dir());
    EXPECT_FALSE(list.DelParentChild("TECH", "INTC"));
    EXPECT_EQ(AllKeys("TECH.lis", dir()), before);
    EXPECT_TRUE(list.DelParentChild("TECH", "SEMI"));
    EXPECT_EQ(Tree(list, "TECH"), "TECH[SOFT[INTC MSFT]]");
    EXPECT_FALSE(list.FindSymbol("CPU", node));
    EXPECT_FALSE(list.FindSymbol("AMD", node));

    ASSERT_TRUE(list.Rename("SOFT", "APPS"));
    EXPECT_EQ(Tree(list, "TECH"), "TECH[APPS[INTC MSFT]]");
    EXPECT_FALSE(list.FindSymbol("SOFT", node));
    EXPECT_FALSE(list.Rename("APPS", "MSFT"));

    UserList reopened("TECH", 1, dir().c_str());
    ASSERT_EQ(reopened.status, 0);
    EXPECT_EQ(reopened.ordered, 1);
    EXPECT_EQ(Tree(reopened, "TECH"), "TECH[APPS[INTC MSFT]]");
    EXPECT_FALSE(reopened.SetParentChild("APPS", "ORCL", 1, 9));
}

TEST_F(UserListTest, RenamingInAllListsIsAllOrNothing) {
    {
        UserList tech("TECH.lis", 4, dir().c_str());
        ASSERT_TRUE(tech.SetParentChild("TECH", "SEMI", 1, 0));
        ASSERT_TRUE(tech.SetParentChild("SEMI", "INTC", 1, 0));
        UserList watch("WATCH.lis", 4, dir().c_str());
        ASSERT_TRUE(watch.SetParentChild("WATCH", "INTC", 1, 0));
        UserList banks("BANKS.lis", 4, dir().c_str());
        ASSERT_TRUE(banks.SetParentChild("BANKS", "INTC", 1, 0));
        ASSERT_TRUE(banks.SetParentChild("INTC", "NEWN", 1, 0));  // the new name lies below
    }
    const char* lists[] = {"BANKS.lis", "TECH.lis", "WATCH.lis"};
    auto snapshot = [&] {
        std::vector<std::vector<std::string>> keys;
        for (const char* file : lists) keys.push_back(AllKeys(file, dir()));
        return keys;
    };
    auto before = snapshot();

    char refused[256] = "";
    EXPECT_FALSE(RenameSymbolInAllLists("INTC", "NEWN", refused));
    EXPECT_STREQ(refused, "BANKS");
    EXPECT_EQ(snapshot(), before);

    {
        UserList banks("BANKS.lis", 2, dir().c_str());
        ASSERT_TRUE(banks.DelSingleParentChild("INTC", "NEWN"));
    }
    before = snapshot();
    ASSERT_EQ(chmod((dir() + "WATCH.lis").c_str(), 0444), 0);
    EXPECT_FALSE(RenameSymbolInAllLists("INTC", "NEWN", refused));
    EXPECT_STREQ(refused, "WATCH");
    EXPECT_EQ(snapshot(), before);

    ASSERT_EQ(chmod((dir() + "WATCH.lis").c_str(), 0644), 0);
    EXPECT_TRUE(RenameSymbolInAllLists("INTC", "NEWN", nullptr));
    for (const char* file : lists) {
        UserList list(file, 1, dir().c_str());
        NODEKEEPER node;
        EXPECT_FALSE(list.FindSymbol("INTC", node)) << file;
        EXPECT_TRUE(list.FindSymbol("NEWN", node)) << file;
    }
    EXPECT_FALSE(RenameSymbolInAList("NOSUCH.lis", "NEWN", "OLD", 1));
}

// Lists written before lists kept an order have no index "ordered": links
// carry no order number and children sort by name.
TEST_F(UserListTest, AnUnorderedListReadsAndChangesByName) {
    {
        TBtree raw("OLD.lis", 4, dir().c_str());
        ASSERT_EQ(raw.CreateNdx("links", 1, 40), 0);
        char key[NDX_MAXKEY];
        auto link = [&](const char* parent, const char* child, char up) {
            char down = 0;
            raw.MakeKey(0, key, "css", &down, parent, child);
            ASSERT_EQ(raw.Insert(0, key, 0), 0);
            raw.MakeKey(0, key, "css", &up, child, parent);
            ASSERT_EQ(raw.Insert(0, key, 0), 0);
        };
        link("", "OLD", 1);
        link("OLD", "ZED", 1);
        link("OLD", "ABE", 1);
        link("OLD", "MID", 2);
    }
    UserList list("OLD.lis", 2, dir().c_str());
    ASSERT_EQ(list.status, 0);
    EXPECT_EQ(list.ordered, 0);
    EXPECT_EQ(Tree(list, "OLD"), "OLD[ABE MID- ZED]");
    EXPECT_EQ(Parents(list, "MID"), "OLD:0:0");

    ASSERT_TRUE(list.SetParentChild("ABE", "KID", 1, 7));
    EXPECT_EQ(Parents(list, "KID"), "ABE:1:0");
    EXPECT_TRUE(list.ChangeStatus("MID", 1));
    EXPECT_TRUE(list.DelSingleParentChild("OLD", "ZED"));
    EXPECT_EQ(Tree(list, "OLD"), "OLD[ABE[KID] MID]");
}

// A file that already holds a cycle (A under B under A, and C under itself):
// every walk ends.
TEST_F(UserListTest, WalksEndOnAFileThatHoldsACycle) {
    UserList list("LOOP.lis", 4, dir().c_str());
    ASSERT_EQ(list.status, 0);
    {
        TBtree raw("LOOP.lis", 2, dir().c_str());
        ASSERT_EQ(raw.status, 0);
        RawLink(raw, "LOOP", "A", 0);
        RawLink(raw, "A", "B", 0);
        RawLink(raw, "B", "A", 0);
        RawLink(raw, "B", "C", 1);
        RawLink(raw, "C", "C", 0);
    }
    EXPECT_EQ(list.IsCircRef("A", "B"), 1);
    EXPECT_EQ(list.IsCircRef("C", "LOOP"), 1);
    EXPECT_EQ(list.IsCircRef("C", "X"), 0);
    EXPECT_FALSE(list.CanRename("A", "C"));
    EXPECT_TRUE(list.CanRename("A", "Z"));
    EXPECT_TRUE(list.ChangeStatus("A", 0));

    EXPECT_TRUE(list.DelParentChild("LOOP", "A"));
    EXPECT_EQ(AllKeys("LOOP.lis", dir()).size(), 2u);  // the root link alone
    NODEKEEPER node;
    for (const char* symbol : {"A", "B", "C"}) EXPECT_FALSE(list.FindSymbol(symbol, node)) << symbol;
}

// An up key left without its down key (a damaged file) makes the link's
// insert fail halfway: the down key just written goes again.
TEST_F(UserListTest, AnInsertThatFailsHalfwayLeavesNoHalfLink) {
    UserList list("HALF.lis", 4, dir().c_str());
    {
        TBtree raw("HALF.lis", 2, dir().c_str());
        char up = 1;
        int16_t order = 4;
        char key[NDX_MAXKEY];
        raw.MakeKey(0, key, "cssi", &up, "C", "P", &order);
        ASSERT_EQ(raw.Insert(0, key, 0), 0);
    }
    std::vector<std::string> before = AllKeys("HALF.lis", dir());
    EXPECT_FALSE(list.SetParentChild("P", "C", 1, 4));
    EXPECT_EQ(AllKeys("HALF.lis", dir()), before);
    NODEKEEPER node;
    EXPECT_FALSE(list.FirstChild("P", node));

    EXPECT_TRUE(list.DelSingleParentChild("P", "C"));  // clears the stray key
    EXPECT_TRUE(list.SetParentChild("P", "C", 1, 4));
    EXPECT_EQ(Parents(list, "C"), "P:1:4");
}

// One list built the same way ordered and unordered: four groups under the
// root, IBM under all four (two links inactive), MSFT under two.
struct LinkCase {
    const char* parent;
    const char* child;
    int active;
    int order;
};

const LinkCase kGroupLinks[] = {
    {"LIST", "ALPHA", 1, 3}, {"LIST", "BETA", 1, 1},  {"LIST", "GAMMA", 1, 2}, {"LIST", "DELTA", 0, 4},
    {"ALPHA", "IBM", 1, 1},  {"ALPHA", "MSFT", 0, 2}, {"ALPHA", "AAPL", 1, 5}, {"BETA", "IBM", 0, 3},
    {"BETA", "ORCL", 1, 1},  {"GAMMA", "IBM", 1, 2},  {"GAMMA", "MSFT", 1, 9}, {"DELTA", "IBM", 0, 7},
};

// A link as "PARENT>SYMBOL:active:order".
std::string LinkText(const NODEKEEPER& node) {
    return std::string(node.parent) + ">" + node.symbol + ":" + std::to_string(node.active) + ":" +
           std::to_string(node.order);
}

std::vector<std::string> WalkedChildren(UserList& list, const char* parent) {
    std::vector<std::string> links;
    NODEKEEPER node;
    for (int found = list.FirstChild(parent, node); found; found = list.NextChild(node))
        links.push_back(LinkText(node));
    return links;
}

std::vector<std::string> ReadChildren(UserList& list, const char* parent) {
    std::vector<std::string> links;
    for (const NODEKEEPER& node : list.Children(parent)) links.push_back(LinkText(node));
    return links;
}

TEST_F(UserListTest, ChildrenAndParentLinksMatchTheirStepByStepWalks) {
    {
        // An unordered file holding only its root link; the rest is added below.
        TBtree raw("OLD.lis", 4, dir().c_str());
        ASSERT_EQ(raw.CreateNdx("links", 1, 40), 0);
        char key[NDX_MAXKEY];
        char down = 0, up = 1;
        raw.MakeKey(0, key, "css", &down, "", "LIST");
        ASSERT_EQ(raw.Insert(0, key, 0), 0);
        raw.MakeKey(0, key, "css", &up, "LIST", "");
        ASSERT_EQ(raw.Insert(0, key, 0), 0);
    }
    struct Shape {
        const char* file;
        int mode;
        int ordered;
        std::vector<std::string> alphaChildren;
        const char* ibmParents;
        const char* ibmAllActive;
        const char* ibmAllInactive;
    } shapes[] = {
        {"LIST.lis",
         4,
         1,
         {"ALPHA>IBM:1:1", "ALPHA>MSFT:0:2", "ALPHA>AAPL:1:5"},
         "ALPHA:1:1 GAMMA:1:2 BETA:0:3 DELTA:0:7",
         "ALPHA:1:1 BETA:1:3 DELTA:1:7 GAMMA:1:2",
         "ALPHA:0:1 BETA:0:3 DELTA:0:7 GAMMA:0:2"},
        {"OLD.lis",
         2,
         0,
         {"ALPHA>AAPL:1:0", "ALPHA>IBM:1:0", "ALPHA>MSFT:0:0"},
         "ALPHA:1:0 GAMMA:1:0 BETA:0:0 DELTA:0:0",
         "ALPHA:1:0 BETA:1:0 DELTA:1:0 GAMMA:1:0",
         "ALPHA:0:0 BETA:0:0 DELTA:0:0 GAMMA:0:0"},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.file);
        UserList list(shape.file, shape.mode, dir().c_str());
        ASSERT_EQ(list.status, 0);
        ASSERT_EQ(list.ordered, shape.ordered);
        for (const LinkCase& link : kGroupLinks)
            ASSERT_TRUE(list.SetParentChild(link.parent, link.child, link.active, link.order)) << link.child;

        EXPECT_EQ(ReadChildren(list, "ALPHA"), shape.alphaChildren);
        for (const char* parent : {"", "LIST", "ALPHA", "BETA", "GAMMA", "DELTA", "IBM", "NOSUCH"})
            EXPECT_EQ(ReadChildren(list, parent), WalkedChildren(list, parent)) << "under '" << parent << "'";

        // Every parent link of IBM, active ones first. A rename of IBM to a
        // parent's name must see each of them, the last inactive one too.
        EXPECT_EQ(Parents(list, "IBM"), shape.ibmParents);
        for (const char* parent : {"ALPHA", "GAMMA", "BETA", "DELTA", "LIST"})
            EXPECT_FALSE(list.CanRename("IBM", parent)) << parent;
        EXPECT_TRUE(list.CanRename("IBM", "ORCL"));
        // A state change reaches every link, whichever run it starts in.
        EXPECT_TRUE(list.ChangeStatus("IBM", 1));
        EXPECT_EQ(Parents(list, "IBM"), shape.ibmAllActive);
        EXPECT_TRUE(list.ChangeStatus("IBM", 0));
        EXPECT_EQ(Parents(list, "IBM"), shape.ibmAllInactive);
        EXPECT_EQ(ReadChildren(list, "DELTA"), WalkedChildren(list, "DELTA"));
    }
}

TEST_F(UserListTest, NamesThatReachOutsideTheDirectoryFailTheOpen) {
    for (const char* name : {"", ".", "..", "../TECH.lis", "a/b.lis", "a\\b.lis", "c:TECH.lis"}) {
        UserList list(name, 4, dir().c_str());
        EXPECT_NE(list.status, 0) << name;
        NODEKEEPER node;
        EXPECT_FALSE(list.TopSymbol(node)) << name;
    }
}

// A list name is a stem, or a file name ending in ".lis": any other file of
// the directory (the settings file, say) is neither opened nor emptied.
TEST_F(UserListTest, ANameWithAnotherExtensionFailsTheOpenAndLeavesItsFile) {
    lltest::writeFile(dir() + "tov32.ini", "[Dorvan]\r\nList=A\r\n");
    for (const char* name : {"tov32.ini", "TECH.lis.bak", "TECH.", "a.b"}) {
        for (int mode : {4, 2, 1}) {
            UserList list(name, mode, dir().c_str());
            EXPECT_NE(list.status, 0) << name << " mode " << mode;
        }
    }
    EXPECT_EQ(lltest::readFile(dir() + "tov32.ini"), "[Dorvan]\r\nList=A\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir() + "TECH.lis.bak"));

    UserList upper("TECH.LIS", 4, dir().c_str());
    ASSERT_EQ(upper.status, 0);
    NODEKEEPER node;
    ASSERT_TRUE(upper.TopSymbol(node));
    EXPECT_STREQ(node.symbol, "TECH");
    EXPECT_EQ(UserList("TECH", 1, dir().c_str()).status, 0);
}

}  // namespace

namespace {

// Two lists for the one-walk reads: RAW, unordered with room for long names
// and keys of its own making (case mixes, a name over 8 characters as parent
// and as child, an up key that is no link), and ORD, ordered, with a symbol
// under two parents in both states.
void MakeWalkLists(const std::string& dir) {
    {
        TBtree raw("RAW.lis", 4, dir.c_str());
        ASSERT_EQ(raw.CreateNdx("links", 1, 60), 0);
        char key[NDX_MAXKEY];
        const char down = 0, up = 1, upInactive = 2;
        auto link = [&](const char* parent, const char* child, char kind) {
            raw.MakeKey(0, key, "css", &down, parent, child);
            ASSERT_EQ(raw.Insert(0, key, 0), 0);
            raw.MakeKey(0, key, "css", &kind, child, parent);
            ASSERT_EQ(raw.Insert(0, key, 0), 0);
        };
        link("", "RAW", up);
        link("RAW", "Group", up);
        link("Group", "IBM", up);
        link("Group", "ibm", upInactive);
        link("RAW", "LONGNAME12", upInactive);
        link("LONGNAME12", "LONGNAME", up);
        raw.MakeKey(0, key, "cs", &up, "JUNK");  // an up key without its parent
        ASSERT_EQ(raw.Insert(0, key, 0), 0);
    }
    UserList list("ORD", 4, dir.c_str());
    ASSERT_TRUE(list.SetParentChild("ORD", "SECTOR", 1, 1));
    ASSERT_TRUE(list.SetParentChild("SECTOR", "AAPL", 0, 1));
    ASSERT_TRUE(list.SetParentChild("ORD", "AAPL", 1, 2));
    ASSERT_TRUE(list.SetParentChild("SECTOR", "Msft", 0, 2));
}

// Names to ask the walks about: every name the lists hold, in other cases and
// lengths, and names they lack.
const char* const kWalkNames[] = {"RAW",  "raw",      "Group",     "GROUP",      "IBM",         "ibm",   "Ibm", "IB",
                                  "IBMX", "LONGNAME", "LONGNAME1", "LONGNAME12", "LONGNAME123", "JUNK",  "",    "ORD",
                                  "AAPL", "aapl",     "SECTOR",    "Msft",       "MSFT",        "NOSUCH"};

bool SameLink(const NODEKEEPER& a, const NODEKEEPER& b) {
    return std::string(a.parent) == b.parent && std::string(a.symbol) == b.symbol && a.active == b.active &&
           a.order == b.order;
}

}  // namespace

// The set of listed names answers as FindSymbol does: names compare whole and
// with their case, past 8 characters too, and an up key that is no link (a
// damaged file's) lists nothing.
TEST_F(UserListTest, ListedSymbolsAnswerAsFindSymbolDoes) {
    MakeWalkLists(dir());
    for (const char* file : {"RAW.lis", "ORD.lis"}) {
        SCOPED_TRACE(file);
        UserList list(file, 1, dir().c_str());
        ASSERT_EQ(list.status, 0);
        const std::unordered_set<std::string> listed = list.ListedSymbols();
        for (const char* name : kWalkNames) {
            NODEKEEPER node;
            EXPECT_EQ(listed.count(name) != 0, list.FindSymbol(name, node) != 0) << "'" << name << "'";
        }
        EXPECT_EQ(listed.size(), std::string(file) == "RAW.lis" ? 6u : 4u);
    }
}

// The links read in one walk are, for each name of up to 8 characters, what
// the lookups give it: a listed name's links as FindSymbol and FindNextSymbol
// give them in turn (active first, then inactive, a parent over 8 characters
// cut as they cut it), a parent's children as Children gives them with their
// states. Longer names, and names with nothing, are left out.
TEST_F(UserListTest, TheOneWalkReadsGiveWhatTheLookupsGive) {
    using Links = std::vector<NODEKEEPER>;
    struct Read {
        const char* what;
        std::function<std::unordered_map<std::string, Links>(UserList&)> walk;
        std::function<Links(UserList&, const char* name)> lookups;
    } reads[] = {
        {"ListedLinks", [](UserList& list) { return list.ListedLinks(); },
         [](UserList& list, const char* name) {
             Links turns;
             NODEKEEPER node;
             for (int found = list.FindSymbol(name, node); found && turns.size() < 10;
                  found = list.FindNextSymbol(node))
                 turns.push_back(node);
             return turns;
         }},
        {"ChildrenByParent", [](UserList& list) { return list.ChildrenByParent(); },
         [](UserList& list, const char* name) { return list.Children(name); }},
    };
    MakeWalkLists(dir());
    for (const Read& read : reads)
        for (const char* file : {"RAW.lis", "ORD.lis"}) {
            SCOPED_TRACE(std::string(read.what) + " " + file);
            UserList list(file, 1, dir().c_str());
            ASSERT_EQ(list.status, 0);
            const auto links = read.walk(list);
            std::size_t names = 0;
            for (const char* name : kWalkNames) {
                SCOPED_TRACE(std::string("'") + name + "'");
                const Links expected = read.lookups(list, name);
                const auto held = links.find(name);
                if (std::strlen(name) > 8 || expected.empty()) {
                    EXPECT_EQ(held, links.end());
                    continue;
                }
                ++names;
                ASSERT_NE(held, links.end());
                ASSERT_EQ(held->second.size(), expected.size());
                for (std::size_t i = 0; i < expected.size(); ++i)
                    EXPECT_TRUE(SameLink(held->second[i], expected[i])) << i;
            }
            EXPECT_EQ(links.size(), names);
        }
}

// A symbol leaves every parent, its children's links with it; a link whose
// parent is named past 8 characters cannot be removed through its decoded
// name, and ends the search instead of being found again for ever.
TEST_F(UserListTest, RemovingASymbolEndsAtALinkThatCannotGo) {
    {
        TBtree raw("LONG.lis", 4, dir().c_str());
        ASSERT_EQ(raw.CreateNdx("links", 1, 60), 0);
        char key[NDX_MAXKEY];
        const char down = 0, up = 1;
        for (auto [parent, child] : {std::pair{"", "LONG"},
                                     {"LONG", "A"},
                                     {"LONG", "PARENTNAME"},
                                     {"A", "X"},
                                     {"PARENTNAME", "X"},
                                     {"PARENTNAME", "Y"},
                                     {"X", "K"},
                                     {"A", "W"},
                                     {"LONG", "W"},
                                     {"A", "Z"},
                                     {"LONG", "Z"},
                                     {"PARENTNAME", "Z"},
                                     {"Z", "Q"},
                                     {"Q", "Z"}}) {
            raw.MakeKey(0, key, "css", &down, parent, child);
            ASSERT_EQ(raw.Insert(0, key, 0), 0);
            raw.MakeKey(0, key, "css", &up, child, parent);
            ASSERT_EQ(raw.Insert(0, key, 0), 0);
        }
    }
    struct Case {
        const char* symbol;
        int removed;
        std::vector<std::string> parentsLeft;  // as FindSymbol and FindNextSymbol give them
    } cases[] = {
        {"X", 1, {"PARENTNA"}},                          // A's link and X's child go; the long parent's link stays
        {"Y", 0, {"PARENTNA"}}, {"K", 0, {}},            // gone with X's links
        {"W", 1, {}},           {"Z", 1, {"PARENTNA"}},  // a loop below it takes its link from Q first
        {"Q", 0, {}},           {"A", 1, {}},
    };
    UserList list("LONG", 2, dir().c_str());
    ASSERT_EQ(list.status, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        EXPECT_EQ(list.RemoveSymbol(c.symbol), c.removed);
        std::vector<std::string> parents;
        NODEKEEPER node;
        for (int found = list.FindSymbol(c.symbol, node); found && parents.size() < 5;
             found = list.FindNextSymbol(node))
            parents.emplace_back(node.parent);
        EXPECT_EQ(parents, c.parentsLeft);
    }
}

namespace {

// A list for the removals of a pass, built alike in each directory given:
// REM, ordered, with 150 leaves under the root (every third also under G1,
// inactive), G1 and G2 under the root, B under G2 with C below it, D under
// both G1 and a parent named past 8 characters, and E linked under G2 in both
// states at once (a damaged file's two up keys of one link).
void MakeRemovalList(const std::string& dir) {
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    {
        UserList list("REM", 4, dir.c_str());
        ASSERT_TRUE(list.SetParentChild("REM", "G1", 1, 1));
        ASSERT_TRUE(list.SetParentChild("REM", "G2", 1, 2));
        for (int i = 0; i < 150; ++i) {
            const std::string leaf = "L" + std::to_string(100 + i);
            ASSERT_TRUE(list.SetParentChild("REM", leaf.c_str(), 1, 3 + i));
            if (i % 3 == 0) {
                ASSERT_TRUE(list.SetParentChild("G1", leaf.c_str(), 0, i));
            }
        }
        ASSERT_TRUE(list.SetParentChild("G2", "B", 1, 1));
        ASSERT_TRUE(list.SetParentChild("B", "C", 1, 1));
        ASSERT_TRUE(list.SetParentChild("G1", "D", 1, 200));
        ASSERT_TRUE(list.SetParentChild("LONGPARENT", "D", 1, 1));
        ASSERT_TRUE(list.SetParentChild("G2", "E", 1, 2));
    }
    TBtree raw("REM.lis", 2, dir.c_str());
    char key[NDX_MAXKEY];
    const char upInactive = 2;
    const int16_t order = 2;
    raw.MakeKey(0, key, "cssi", &upInactive, "E", "G2", &order);
    ASSERT_EQ(raw.Insert(0, key, 0), 0);
}

}  // namespace

// The removals of a pass give, symbol by symbol, what RemoveSymbol gives one
// symbol after another, and leave the same keys: leaves in both states, a
// symbol removed twice or not listed, one with children (after which the
// rest are looked up afresh), one under a long parent, one linked in both
// states, names too long to be read at once, and names so far apart that
// the walk gives up.
TEST_F(UserListTest, APassOfRemovalsGivesWhatRemovingEachSymbolGives) {
    const std::vector<std::vector<std::string>> passes = {
        {"L100", "L101", "L103", "L120", "L140"},
        {"L130", "L130", "NOSUCH", "L131"},
        {"L105", "B", "C", "L106", "L108"},
        {"L110", "D", "L111"},
        {"E", "L112", "G2"},
        {"L115", "TOOLONGNAME", "L116"},
        {"L100", "L249"},
        {"G1", "L102", "L103"},
        {},
    };
    for (std::size_t p = 0; p < passes.size(); ++p) {
        SCOPED_TRACE(p);
        const std::string one = dir() + "one" + std::to_string(p) + "/",
                          pass = dir() + "pass" + std::to_string(p) + "/";
        MakeRemovalList(one);
        MakeRemovalList(pass);
        std::vector<int> each, together;
        {
            UserList list("REM", 2, one.c_str());
            for (const std::string& symbol : passes[p]) each.push_back(list.RemoveSymbol(symbol.c_str()));
        }
        {
            UserList list("REM", 2, pass.c_str());
            TBtree::WriteRun run(list);
            UserList::Removal removal(list, run, passes[p]);
            for (const std::string& symbol : passes[p]) together.push_back(removal.remove(symbol.c_str()));
            ASSERT_TRUE(run.commit());
        }
        EXPECT_EQ(together, each);
        EXPECT_EQ(AllKeys("REM.lis", pass), AllKeys("REM.lis", one));
    }
}

// A list written from the blank and given its root is, byte for byte, the
// file a create makes, and stays so through the same links; the blank leaves
// nothing behind in its directory.
TEST_F(UserListTest, AListFromTheBlankIsTheFileACreateMakes) {
    const std::string made = dir() + "made/", written = dir() + "written/";
    ASSERT_EQ(mkdir(made.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(written.c_str(), 0755), 0);
    const std::string blank = UserList::BlankFile(written.c_str());
    ASSERT_FALSE(blank.empty());
    EXPECT_TRUE(std::filesystem::is_empty(written));
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    {
        UserList created("COPY.lis", 4, made.c_str());
        UserList fromBlank("COPY.lis", written.c_str(), blank);
        ASSERT_EQ(fromBlank.status, 0);
        fromBlank.AddRoot("COPY.lis");
        EXPECT_EQ(fromBlank.ordered, created.ordered);
        for (UserList* list : {&created, &fromBlank}) {
            TBtree::WriteRun run(*list);
            ASSERT_TRUE(list->AddLink("COPY", "IBM", 1, 1));
            ASSERT_TRUE(list->AddLink("COPY", "MSFT", 0, 2));
            ASSERT_TRUE(run.commit());
        }
    }
    EXPECT_EQ(bytes(written + "COPY.lis"), bytes(made + "COPY.lis"));
    UserList again("COPY.lis", written.c_str(), blank);  // the name is taken now
    EXPECT_NE(again.status, 0);
}
