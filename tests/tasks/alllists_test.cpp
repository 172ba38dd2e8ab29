// Work over every list at once, on real list files: removal and status of
// collected symbols with the broadcasts another process sees, the rebuild of
// every list (what it keeps, what a cancel and a refused list leave), the
// group computation of a missing list and the market-ticker list.
#include "tasks/alllists.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/message.h"
#include "tasks/maintenance.h"
#include "tests/market/listtools.h"
#include "tests/support/listener.h"
#include "tests/support/testdb.h"
#include "tests/tasks/fakehost.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <tuple>

namespace {

using lltest::FakeHost;
using lltest::Listener;

using Link = std::tuple<std::string, std::string, int, int>;  // parent, child, active, order

// Fixture with real list files in the test's own suite home. Links() and Status() open a list
// afresh on each call, so they show what has reached the file and not what an object under test
// still holds.
class AllLists : public lltest::SuiteHomeTest {
protected:
    AllLists() { db.Equity({"eq/"}).Groups("grp/").Markets("mkt/"); }

    // Built from home(), which the base class has ready by then; the constructor body then gives
    // it the folders.
    lltest::TestDb db{home()};

    // Every link below the list's top, in walk order.
    static std::vector<Link> Links(const char* stem, const std::string& dir = GetProjectPath()) {
        // Mode 1 is for reading; the tests open with 2 to change a list and with 4 to make one.
        UserList list(stem, 1, dir.c_str());
        std::vector<Link> links;
        NODEKEEPER top{};
        // A list that cannot be opened or has no top gives an empty vector, so a check against
        // expected links fails instead of crashing.
        if (list.status != 0 || !list.TopSymbol(top)) return links;
        // Each symbol is opened once. This ends the walk on a list with a loop, and the members of
        // a group that hangs below two parents are listed at its first meeting alone.
        std::set<std::string> seen;
        std::function<void(const std::string&)> walk = [&](const std::string& parent) {
            if (!seen.insert(parent).second) return;
            for (const NODEKEEPER& c : list.Children(parent.c_str())) {
                // Recorded before the descent, so a link to a symbol that was already walked still
                // appears.
                links.emplace_back(parent, c.symbol, c.active, c.order);
                walk(c.symbol);
            }
        };
        walk(top.symbol);
        return links;
    }

    // Answers -1 for a symbol that is not in the list, to tell it apart from an inactive one,
    // which is 0.
    static int Status(const char* stem, const char* symbol) {
        UserList list(stem, 1, GetProjectPath());
        NODEKEEPER link{};
        return list.FindSymbol(symbol, link) ? link.active : -1;
    }

    // The raw file, for tests in which a list must not have been written at all: equal links alone
    // would not show that.
    std::string ListBytes(const char* stem) { return lltest::readFile(homeFile((std::string(stem) + ".lis").c_str())); }

    // Takes the place of the user interface. A test sets the poll at which it cancels and reads
    // the message boxes that were asked for.
    FakeHost host;
};

TEST_F(AllLists, CollectedSymbolsLeaveEveryListAndEachChangedListIsPostedOnce) {
    // The fourth field of a link is its order, counted over the whole list: G below A is 3 and K
    // below G is 5. The survivors must keep these numbers, without being renumbered.
    db.List("A", {{"A", "X"}, {"A", "Y"}, {"A", "G"}, {"G", "X"}, {"G", "K"}});
    db.List("B", {{"B", "Q"}});
    const std::string output = homeFile("listener.out"), ready = homeFile("listener.ready");
    // Started before the removal so that it hears its broadcasts. It waits for two messages: the
    // one for A and the closing END.
    Listener listener(output, ready, 2);
    {
        // Z is in no list, which must not disturb the removal of the others. The block ends the
        // object before END is posted, so a message from its destructor would still come ahead of
        // END.
        CDelSymsInAllLists remove(nullptr);
        for (const char* symbol : {"X", "Y", "Z"}) remove.AddSymbol(symbol);
        remove.DeleteSymbolsInAllLists();
    }
    {
        // A removal without symbols has to stay silent; a message from it would take END's place
        // in the output.
        CDelSymsInAllLists nothing(nullptr);
        nothing.DeleteSymbolsInAllLists();
    }
    // Closes the sequence. With END directly after A, it is shown that B, which held none of the
    // symbols, was not posted and that A was posted once although X stood in it twice.
    PostTOVMessage(TickerChanged, "END");
    ASSERT_EQ(listener.finish(), 0);
    EXPECT_EQ(lltest::readFile(output), "2 OTHER A\n0 OTHER END\n");
    EXPECT_EQ(Links("A"), (std::vector<Link>{{"A", "G", 1, 3}, {"G", "K", 1, 5}}));
    EXPECT_EQ(Links("B"), (std::vector<Link>{{"B", "Q", 1, 1}}));
}

TEST_F(AllLists, OneSymbolLeavesEveryListIntoTheCallersText) {
    db.List("A", {{"A", "X"}});
    db.List("B", {{"B", "Y"}});
    db.List("C", {{"C", "X"}, {"C", "D"}, {"D", "X"}});
    // The text starts with B although the removal does not touch B, to show that names are added
    // to what the caller already has.
    std::string changed = ";B;";
    { CDelSymInAllLists remove(&changed, 0, "X", 0); }
    // Names arrive in directory order; B was there already.
    std::set<std::string> names;
    // Splits at the semicolons and skips empty pieces. In ";B;" the first semicolon ends an empty
    // piece at 0 and the second ends "B", from 1 to 2.
    for (std::size_t at = 0, end; (end = changed.find(';', at)) != std::string::npos; at = end + 1)
        if (end > at) names.insert(changed.substr(at, end - at));
    EXPECT_EQ(names, (std::set<std::string>{"A", "B", "C"}));
    // The caller's own text stays in front, with the new names behind it.
    EXPECT_EQ(changed.substr(0, 3), ";B;");
    // X stood below both C and D and is gone from both places, while D keeps its order 2.
    EXPECT_EQ(Links("C"), (std::vector<Link>{{"C", "D", 1, 2}}));
}

TEST_F(AllLists, SkippedListsKeepTheirStatusAndChangedOnesArePostedAtOnce) {
    for (const char* stem : {"A", "B", "C"}) db.List(stem, {{stem, "X"}});
    const std::string output = homeFile("listener.out"), ready = homeFile("listener.ready");
    Listener listener(output, ready, 1);
    // The second argument names the lists to pass over, separated by semicolons.
    ChangeListStatuses statuses(nullptr, "A;B");
    statuses.AddSymbol("X");
    statuses.ChangeSymbolsInAllLists(0);
    // The listener expects a single message. A and B, which hold X as well, are skipped, so the
    // line for C is all that may arrive.
    ASSERT_EQ(listener.finish(), 0);
    EXPECT_EQ(lltest::readFile(output), "2 OTHER C\n");
    EXPECT_EQ(Status("A", "X"), 1);
    EXPECT_EQ(Status("B", "X"), 1);
    EXPECT_EQ(Status("C", "X"), 0);
}

// Each list ends as the symbols one at a time leave it, through status
// passes (which read a list's links once) both ways in turn and then
// removals, with a symbol twice, a group (whose removal takes its members'
// links with it), a list's own top and a symbol listed nowhere among them.
TEST_F(AllLists, PassesLeaveEachListAsOneSymbolAtATimeDoes) {
    // The orders run from 1 to 8 over the whole list, so Z has 5 and H has 6, the numbers of the
    // final check.
    db.List("A", {{"A", "X"}, {"A", "G"}, {"G", "X"}, {"G", "Y"}, {"A", "Z"}, {"A", "H"}, {"H", "X"}, {"H", "Y"}});
    db.List("B", {{"B", "Y"}, {"B", "X"}, {"B", "Z"}});
    // A second copy of both lists, on which the same work is done one symbol at a time. The
    // closing slash is needed because file names are appended to this text directly.
    const std::string reference = homeFile("reference/");
    std::filesystem::create_directories(reference);
    for (const char* file : {"A.lis", "B.lis"}) std::filesystem::copy_file(homeFile(file), reference + file);
    {
        // The files were copied before this change, so it is made in both places and the two sides
        // start equal.
        UserList b("B", 2, reference.c_str());
        ASSERT_TRUE(b.ChangeStatus("X", 0));
        UserList live("B", 2, GetProjectPath());
        ASSERT_TRUE(live.ChangeStatus("X", 0));  // one symbol starts inactive
    }
    using Symbols = std::vector<const char*>;
    // The same work in two forms: run() changes the live lists through the class under test, and
    // oneAtATime() changes one reference list by one symbol.
    struct Pass {
        const char* what;
        Symbols symbols;
        std::function<void(const Symbols& symbols)> run;
        std::function<void(UserList& list, const char* symbol)> oneAtATime;
    };
    auto status = [](int active) {
        // X and G come twice, A is the top of one of the lists, and NOPE is in neither.
        return Pass{"status",
                    {"X", "G", "A", "X", "NOPE", "Y", "G", "Z"},
                    [active](const Symbols& symbols) {
                        ChangeListStatuses statuses(nullptr, "");
                        for (const char* symbol : symbols) statuses.AddSymbol(symbol);
                        statuses.ChangeSymbolsInAllLists(active);
                    },
                    [active](UserList& list, const char* symbol) { list.ChangeStatus(symbol, active); }};
    };
    // Each pass works on what the one before it left. The status passes alternate so that links
    // really change each time, and the removal then starts from a list with inactive links, whose
    // state it must keep.
    const Pass passes[] = {status(0),
                           status(1),
                           status(0),
                           {"removal",
                            {"G", "X", "NOPE", "X", "Y"},
                            [](const Symbols& symbols) {
                                CDelSymsInAllLists removal(nullptr, nullptr, 0);
                                for (const char* symbol : symbols) removal.AddSymbol(symbol);
                                removal.DeleteSymbolsInAllLists();
                            },
                            [](UserList& list, const char* symbol) { list.RemoveSymbol(symbol); }}};
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.what);
        pass.run(pass.symbols);
        for (const char* stem : {"A", "B"}) {
            // Opened once for the whole pass, with the symbols applied in the order in which the
            // live pass received them.
            UserList list(stem, 2, reference.c_str());
            for (const char* symbol : pass.symbols) pass.oneAtATime(list, symbol);
        }
        // Compared after each pass, not just at the end, so a difference is reported with the pass
        // that made it.
        for (const char* stem : {"A", "B"}) EXPECT_EQ(Links(stem), Links(stem, reference)) << stem;
    }
    // Checked against fixed values too, in case both ways go wrong together. The removal takes G,
    // X and Y and leaves Z and H; Z was in the last status pass and is inactive, while H was in
    // none and is still active.
    EXPECT_EQ(Links("A"), (std::vector<Link>{{"A", "Z", 0, 5}, {"A", "H", 1, 6}}));
}

TEST_F(AllLists, ACancelledStatusPassLeavesTheListInHandAsItWas) {
    db.List("A", {{"A", "X"}, {"A", "Y"}});
    host.cancelAtPoll = 3;  // during A's symbols
    ChangeListStatuses statuses(nullptr, "");
    for (const char* symbol : {"X", "Y"}) statuses.AddSymbol(symbol);
    statuses.ChangeSymbolsInAllLists(0);
    // Neither symbol may have changed: the pass is cancelled within this list, and a half-changed
    // list must not reach the file.
    EXPECT_EQ(Status("A", "X"), 1);
    EXPECT_EQ(Status("A", "Y"), 1);
}

TEST_F(AllLists, AMissingListIsReportedByTheGroupComputation) {
    // A list that cannot be found gives -2 and one message box with its name.
    EXPECT_EQ(ComputeAllGroupsInList("NOPE"), -2);
    EXPECT_EQ(host.boxes, std::vector<std::string>{"Unable to find User List NOPE"});
}

TEST_F(AllLists, ARebuildKeepsEveryLinkWithItsStateAndOrder) {
    {
        UserList list("L", 4, GetProjectPath());
        ASSERT_EQ(list.status, 0);
        // Orders that do not ascend, mixed states and X below two parents: a rebuild that
        // renumbered the links, set them all active or dropped a repeated symbol would be noticed.
        for (const Link& l : std::vector<Link>{{"L", "S", 1, 9},
                                               {"L", "T", 0, 2},
                                               {"S", "G", 1, 4},
                                               {"G", "X", 0, 7},
                                               {"G", "Y", 1, 1},
                                               {"T", "X", 1, 3}})
            ASSERT_NE(
                list.SetParentChild(std::get<0>(l).c_str(), std::get<1>(l).c_str(), std::get<2>(l), std::get<3>(l)), 0);
        // Links made and removed leave room a rebuild compacts.
        for (int i = 0; i < 50; ++i) list.SetParentChild("L", ("TMP" + std::to_string(i)).c_str(), 1, 100 + i);
        for (int i = 0; i < 50; ++i) list.DelParentChild("L", ("TMP" + std::to_string(i)).c_str());
    }
    db.List("M", {{"M", "A"}});
    // Taken once the temporary links are gone, so it is the exact content the rebuilt list must
    // have.
    const std::vector<Link> before = Links("L");
    mkdir(homeFile("~tovlists-abc123").c_str(), 0700);  // left by a killed run
    // An unrelated L.lis in the abandoned folder, which must not end up in place of the real list.
    lltest::writeFile(homeFile("~tovlists-abc123/L.lis"), "old");
    const std::string output = homeFile("listener.out"), ready = homeFile("listener.ready");
    // One message for each of the two lists. Their order is not fixed, which is why each line is
    // searched for below.
    Listener listener(output, ready, 2);
    CRebuildUserLists rebuild(nullptr, 1);
    ASSERT_EQ(rebuild.failed, 0);
    rebuild.StartRebuild();
    EXPECT_EQ(rebuild.failed, 0);
    ASSERT_EQ(listener.finish(), 0);
    const std::string posted = lltest::readFile(output);
    EXPECT_NE(posted.find("2 OTHER L\n"), std::string::npos) << posted;
    EXPECT_NE(posted.find("2 OTHER M\n"), std::string::npos) << posted;
    EXPECT_EQ(Links("L"), before);
    EXPECT_EQ(Links("M"), (std::vector<Link>{{"M", "A", 1, 1}}));
    // No scratch folder is left, the abandoned one included.
    DIR* dir = opendir(homeFile("").c_str());
    // rfind with position 0 matches at the start of the name alone, so a result of 0 means a
    // scratch folder was left.
    for (dirent* e; (e = readdir(dir));) EXPECT_NE(std::string(e->d_name).rfind("~tovlists-", 0), 0u) << e->d_name;
    closedir(dir);
}

// Lists written straight into their files: a rebuild refuses a list whose
// copy would close a loop, as the link check does it (names compare without
// regard to case; a symbol met again is looked at below itself in the copy),
// and leaves that list's file as it was; any other list is rebuilt whole.
TEST_F(AllLists, ARebuildRefusesExactlyTheListsWhoseCopyClosesALoop) {
    // In MET, abc is the ABC already below X, so its link to X closes X, ABC, X. In SHARED, X is
    // reached by two ways and nothing leads back up. In TWICE the two spellings are one symbol
    // with K below it, which is no loop either.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links;  // in order below each parent
        bool rebuilt;
    } cases[] = {
        {"UNDER", {{"UNDER", "A"}, {"A", "B"}, {"B", "A"}}, false},
        {"CASED", {{"CASED", "A"}, {"A", "b"}, {"b", "a"}}, false},
        {"MET", {{"MET", "X"}, {"X", "ABC"}, {"MET", "abc"}, {"abc", "X"}}, false},
        {"SHARED", {{"SHARED", "S"}, {"SHARED", "T"}, {"S", "X"}, {"T", "X"}, {"X", "Y"}}, true},
        {"TWICE", {{"TWICE", "abc"}, {"TWICE", "ABC"}, {"abc", "K"}, {"ABC", "K"}}, true},
    };
    for (const Case& c : cases) {
        {
            // The list is made in the ordinary way first, and its file is then opened a second
            // time as a raw table to take links past the list's own checks. Both objects are gone
            // before the file is looked at.
            UserList list(c.name, 4, GetProjectPath());
            ASSERT_EQ(list.status, 0);
            TBtree raw((std::string(c.name) + ".lis").c_str(), 2, GetProjectPath());
            ASSERT_EQ(raw.status, 0);
            int16_t order = 0;
            for (const auto& [parent, child] : c.links) lltest::RawLink(raw, parent, child, ++order);
        }
        const std::string file = homeFile((std::string(c.name) + ".lis").c_str());
        // Links() comes to an end on the looping lists as well, since it opens each symbol once.
        const std::vector<Link> links = Links(c.name);
        const std::string bytes = ListBytes(c.name);
        struct stat before {};
        ASSERT_EQ(stat(file.c_str(), &before), 0);
        CRebuildUserLists rebuild(nullptr, 1);
        rebuild.StartRebuild();
        // A refused list does not count as a failure of the rebuild as a whole.
        EXPECT_EQ(rebuild.failed, 0) << c.name;
        struct stat after {};
        ASSERT_EQ(stat(file.c_str(), &after), 0);
        // The inode tells whether the name still belongs to the same file.
        EXPECT_EQ(after.st_ino != before.st_ino, c.rebuilt) << c.name;  // a rebuilt list is a new file
        if (!c.rebuilt) {
            // Bytes are compared for refused lists alone, because a rebuilt file may be laid out
            // differently with the same links.
            EXPECT_EQ(ListBytes(c.name), bytes) << c.name;
        }
        EXPECT_EQ(Links(c.name), links) << c.name;
        // Each rebuild covers all the lists in the folder, so this one is removed before the next
        // case.
        std::remove(file.c_str());
    }
}

TEST_F(AllLists, ACancelledRebuildLeavesTheListsAsTheyWere) {
    db.List("A", {{"A", "X"}, {"A", "Y"}, {"Y", "Z"}});
    const std::string bytes = ListBytes("A");
    // Cancelled at the second poll, before the rebuild is through.
    host.cancelAtPoll = 2;
    CRebuildUserLists rebuild(nullptr, 1);
    rebuild.StartRebuild();
    // A cancel sets failed, unlike a refused list, and the file must be the same byte for byte.
    EXPECT_EQ(rebuild.failed, 1);
    EXPECT_EQ(ListBytes("A"), bytes);
}

TEST_F(AllLists, AListThatCannotBeWrittenIsLoggedAndKept) {
    // The superuser can write to a file whatever its mode bits are, so the refusal this test needs
    // would not happen.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    db.List("R", {{"R", "X"}});
    const std::string bytes = ListBytes("R");
    chmod(homeFile("R.lis").c_str(), 0444);
    CRebuildUserLists rebuild(nullptr, 1);
    rebuild.StartRebuild();
    // The one log line names the list, and its bytes show that it was left alone.
    EXPECT_EQ(lltest::LogLines(), std::vector<std::string>{"Rebuild User List - Unable to open User List R"});
    EXPECT_EQ(ListBytes("R"), bytes);
}

TEST_F(AllLists, MarketTickersLoseOrRenameAnEntryInPlace) {
    // The entry looked for is BBB. Blanks around an entry do not count and are not written back,
    // an entry that stands there twice is renamed twice, and a list without BBB keeps its entries.
    struct Case {
        const char* stored;
        bool rename;
        const char* expected;
    } cases[] = {
        {"AAA;BBB;CCC", false, "AAA;CCC"},      {"AAA;BBB;CCC", true, "AAA;ZZZ;CCC"}, {"BBB", false, ""},
        {"AAA; BBB ;BBB", true, "AAA;ZZZ;ZZZ"}, {"AAA;CCC", false, "AAA;CCC"},        {"", true, ""},
    };
    for (const Case& c : cases) {
        WritePrivateProfileString("KESTRA", "MARKET", c.stored, GetProfileName());
        {
            CheckMarketTickers markets;
            // The new name comes first and the old one second. The answer is 1 even when the list
            // has no BBB.
            EXPECT_EQ(c.rename ? markets.RenameMarketTicker("ZZZ", "BBB") : markets.DeleteTicker("BBB"), 1);
        }
        char text[64];
        // The default "?" tells a missing key from one that holds an empty text, which is the
        // expected result of deleting the last entry.
        GetPrivateProfileString("KESTRA", "MARKET", "?", text, sizeof text, GetProfileName());
        EXPECT_STREQ(text, c.expected) << c.stored;
    }
    // A list longer than any buffer the settings once had survives an edit.
    std::string longList;
    // Ten entries of three characters and ninety of four make 390, and the BBB behind them brings
    // the text to 393.
    for (int i = 0; i < 100; ++i) longList += "M" + std::to_string(i) + ";";
    longList += "BBB";
    WritePrivateProfileString("KESTRA", "MARKET", longList.c_str(), GetProfileName());
    {
        CheckMarketTickers markets;
        markets.DeleteTicker("BBB");
    }
    // A new object reads the settings again. The four characters taken off are ";BBB": the
    // semicolon before the deleted entry goes with it.
    EXPECT_EQ(CheckMarketTickers().List(), longList.substr(0, longList.size() - 4));
}

}  // namespace
