// The master-list rebuild on a small database: which file each symbol comes
// from, the sort index and TICLIST.DAT it brings, cancelling, replacing the
// old master table only whole (also when killed at any step), and keeping
// what another program writes while the build runs.
#include "tasks/buildmaster.h"
#include "tasks/masterfiles.h"
#include "tasks/ticlist.h"
#include "tests/support/killpoint/killpoint.h"
#include "tests/support/testdb.h"
#include "tests/tasks/fakehost.h"

#include "market/market.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/log.h"
#include "platform/suiteio/message.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using lltest::FakeWindow;

// A host that notes what the progress dialog showed while the build ran,
// and can run something (another program's work) at one of its polls.
class WatchingHost : public lltest::FakeHost {
public:
    // Runs at each poll of the build and notes the dialog's state while it is still up, since the
    // tests look at it after the build has ended.
    int pumpMessages(int limit) override {
        // The base class has not handled this poll yet, so its number is polls + 1. The other work
        // therefore runs in the middle of the build, before the base class can answer with a
        // cancel.
        if (polls + 1 == runAtPoll && run) run();
        if (last) {
            cancelHidden = last->cancelHidden;
            title = last->title;
            // The dialog's second line shows the symbol being scanned. The set collects what was
            // seen at the polls, without repeats.
            if (!last->lines[1].empty()) shownSymbols.insert(last->lines[1]);
        }
        // Overwritten at each poll, so it holds the owner's state at the last one.
        if (watchedOwner) ownerDisabled = !watchedOwner->isEnabled();
        return FakeHost::pumpMessages(limit);
    }
    bool cancelHidden = false, ownerDisabled = false;
    std::string title;
    std::set<std::string> shownSymbols;
    FakeWindow* watchedOwner = nullptr;
    // With -1 nothing is run, as poll numbers start at 1.
    int runAtPoll = -1;
    std::function<void()> run;
};

// Runs work to its end in another process.
void InAnotherProcess(const std::function<void()>& work) {
    // The work needs a real second process so that it meets the build through files and locks, as
    // another program would. The call returns after the child has ended, so the work is complete
    // by then.
    const pid_t child = fork();
    if (child == 0) {
        work();
        // Ends the child without destructors or exit handlers, which would otherwise run the test
        // program's cleanup a second time.
        _exit(0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The part of a master record that the tests compare, including the directory, which shows which
// of several files a symbol came from.
struct Entry {
    std::string ticker;
    int type;
    std::string path, description;
    bool operator==(const Entry&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it to show entries readably in a
// failed comparison.
void PrintTo(const Entry& e, std::ostream* os) {
    *os << e.ticker << "/" << e.type << "/" << e.path << "/" << e.description;
}

// Fixture with two equity directories and folders for groups, markets and portfolios. A build has
// two steps that the tests take apart: StartBuild() writes scratch files, and
// RenameScratchFilesToMasterFiles() puts them in place of the master table.
class BuildMaster : public lltest::SuiteHomeTest {
protected:
    lltest::TestDb db{home()};

    BuildMaster() {
        db.Equity({"eq/"}).Groups("grp/").Markets("mkt/");
        second = homeFile("eq2/");
        mkdir(second.c_str(), 0755);
        mkdir(homeFile("pft").c_str(), 0755);
        // The order matters: a symbol with a file in both directories is taken from the one named
        // first.
        SetEquityPaths((db.EquityPath() + ";" + second).c_str());
        SetProfitPaths(homeFile("pft/").c_str());
        db.Master();
    }

    // Makes a ticker's data file in the given directory. A firstDay of 0 leaves the first date
    // unset; other values are Julian days, converted to business days.
    void Make(const char* symbol, ClassType type, const std::string& directory, const char* description,
              short firstDay = 0) {
        // Owned here, so the ticker is closed on return and a build does not find it open.
        std::unique_ptr<Ticker> t(new Ticker(symbol, TICKER_CREATE, type, directory.c_str(), 0));
        ASSERT_TRUE(t && !t->isBad()) << symbol;
        t->SetDescription(description);
        t->SetActiveStatus(1);
        if (firstDay) t->SetFirstData(ctbday(firstDay));
    }

    // A database of data files, and a stale master list that knows none of them.
    void MakeDatabase() {
        // AAA exists as a stock and as a group, and DUP lies in both equity directories, so the
        // database has names that a build must settle.
        Make("AAA", ctStock, db.EquityPath(), "Alpha Corp", 7001);
        Make("DUP", ctStock, db.EquityPath(), "First Directory");
        Make("SPX", ctIndex, db.EquityPath(), "S&P 500");
        Make("DUP", ctStock, second, "Second Directory");
        Make("ONLY2", ctStock, second, "Only In The Second");
        Make("GRP1", ctGroup, homeFile("grp/"), "Group One");
        Make("AAA", ctGroup, homeFile("grp/"), "Group Named Like A Stock");
        Make("PF1", ctPortFGroup, homeFile("pft/"), "Portfolio");
        {
            Market market("NYSE", "SPX", "NYSED", "NYSEC", 0);
            ASSERT_FALSE(market.isBad());
            market.SetDescription("New York");
        }
        lltest::writeFile(db.EquityPath() + "JUNK.dta", std::string(1024, 'j'));  // not a ticker file
        // Comes last, so that whatever the making of the tickers put into the master list is
        // dropped again.
        ResetMaster();
    }

    // Leaves a table with OLD as its one entry. No data file stands behind OLD, so its presence
    // shows the old list and its absence a rebuilt one.
    void ResetMaster() {
        std::filesystem::remove(db.EquityPath() + "master.adf");
        std::filesystem::remove(db.EquityPath() + "master.ndx");
        db.Master();
        db.Listed("OLD", ctStock);
    }

    // Reads the table in symbol order through its "ticker" index, so results can be compared
    // without sorting them.
    std::vector<Entry> Master() {
        std::vector<Entry> entries;
        MasterList list(1, "master", db.EquityPath().c_str());
        // An entry that matches no expected list, so that a table that cannot be opened is not
        // mistaken for an empty one.
        if (list.status) return {{"no master list", 0, "", ""}};
        const int index = list.OpenIndex("ticker");
        for (int ok = list.DbFirst(index); ok; ok = list.DbNext(index)) {
            SymDesc r{};
            list.GetRawBuffer(reinterpret_cast<char*>(&r), sizeof r);
            entries.push_back({r.ticker, r.classType, r.path, r.description});
        }
        return entries;
    }

    bool Exists(const std::string& name) { return std::filesystem::exists(db.EquityPath() + name); }

    // Writes into the section from which the build reads its options.
    void SetDorvan(const char* key, const char* value) {
        WritePrivateProfileString("Dorvan", key, value, GetProfileName());
    }

    WatchingHost host;
    std::string second;
};

TEST_F(BuildMaster, TheNewMasterListHoldsEachSymbolOnceFromItsFirstFile) {
    MakeDatabase();
    SetDorvan("Sort", "1026");  // description, then class
    FakeWindow owner;
    host.watchedOwner = &owner;
    // The socket is opened before the build so that its broadcast can arrive, and the loop below
    // empties it, so the next message received is the build's.
    TOV_MessageSocket();
    for (unsigned k; TOV_ReceiveMessage(&k, nullptr);) {}

    CBuildMaster build(owner.handle(), 1);
    ASSERT_EQ(build.failed, 0);
    build.StartBuild();
    ASSERT_EQ(build.failed, 0);
    EXPECT_EQ(host.title, "Building Master Ticker List");
    EXPECT_TRUE(host.ownerDisabled);
    // Disabled while the build ran and enabled again once StartBuild has returned.
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(host.cancelHidden);  // there is a master list to fall back on
    EXPECT_TRUE(host.shownSymbols.count("ONLY2"));
    // StartBuild writes scratch files alone, so the old list still answers until the replacement.
    EXPECT_EQ(Master(), (std::vector<Entry>{{"OLD", ctStock, db.EquityPath(), ""}}));  // untouched so far

    build.RenameScratchFilesToMasterFiles();
    const std::string grp = homeFile("grp/"), mkt = homeFile("mkt/");
    // One entry for each name: AAA is the stock and not the group, and DUP is the one of the first
    // directory. JUNK, whose file is not a ticker file, is left out, and so is OLD, which has no
    // file.
    EXPECT_EQ(Master(), (std::vector<Entry>{
                            {"AAA", ctStock, db.EquityPath(), "Alpha Corp"},
                            {"DUP", ctStock, db.EquityPath(), "First Directory"},
                            {"GRP1", ctGroup, grp, "Group One"},
                            {"NYSE", ctMarket, mkt, "New York"},
                            {"ONLY2", ctStock, second, "Only In The Second"},
                            {"PF1", ctPortFGroup, homeFile("pft/"), "Portfolio"},
                            {"SPX", ctIndex, db.EquityPath(), "S&P 500"},
                        }));
    // Neither the build's scratch files nor the old table moved aside may stay behind.
    for (const char* scratch : {"tov0000.adf", "tov0000.ndx", "tov0000.dat", "master.old.adf"})
        EXPECT_FALSE(Exists(scratch)) << scratch;

    // The user's sort index came along.
    MasterList table(1, "master", db.EquityPath().c_str());
    NDXINFO view{};
    // The new table has to carry the index asked for by the Sort setting above, not just the
    // records.
    ASSERT_TRUE(table.GetIndexInfo("view", &view));
    EXPECT_EQ(view.fields[0], 2);
    EXPECT_EQ(view.fields[1], 6);

    // Every other program is told that any ticker may have changed.
    unsigned kind = 99;
    intptr_t message = 0;
    ASSERT_EQ(TOV_ReceiveMessage(&kind, &message), 1);
    EXPECT_EQ(kind, static_cast<unsigned>(TickerChanged));
    // The buffer starts with a text of its own, and the length 0 says that the message names no
    // single symbol.
    char text[TOV_MESSAGE_TEXT_MAX + 1] = "x";
    EXPECT_EQ(GetMessageData(message, text, sizeof text), 0);
}

// A blank after a ';' of [PATHS] belongs to no directory: the rebuild scans
// what a symbol's look-up finds, and both record the directory without it.
TEST_F(BuildMaster, BlanksAroundTheDirectoriesOfAListAreNotPartOfThem) {
    Make("ONLY2", ctStock, second, "Only In The Second");
    // Blanks before and after the separator and at the end of the list. Taken as part of a name,
    // they would lead to a directory that does not exist.
    SetEquityPaths((db.EquityPath() + " ;  " + second + " ").c_str());
    CBuildMaster build(nullptr);
    build.StartBuild();
    ASSERT_EQ(build.failed, 0);
    build.RenameScratchFilesToMasterFiles();
    EXPECT_EQ(Master(), (std::vector<Entry>{{"ONLY2", ctStock, second, "Only In The Second"}}));
    SymDesc record{};
    // The look-up answers with the class and fills in the record, whose path must equal the one
    // the build stored.
    EXPECT_EQ(IdSymbol("ONLY2", record), ctStock);
    EXPECT_STREQ(record.path, second.c_str());
}

TEST_F(BuildMaster, WithoutTheSettingNoTiclistIsWrittenAndTheSettingIsMade) {
    Make("AAA", ctStock, db.EquityPath(), "Alpha Corp");
    CBuildMaster build(nullptr);
    build.StartBuild();
    ASSERT_EQ(build.failed, 0);
    EXPECT_FALSE(Exists("tov0000.dat"));
    build.RenameScratchFilesToMasterFiles();
    EXPECT_FALSE(Exists("TICLIST.DAT"));
    char value[8] = "";
    // The default "absent" tells a key that the build wrote as "0" from one that is still missing.
    GetPrivateProfileString("Dorvan", "TICLIST.DAT", "absent", value, sizeof value, GetProfileName());
    EXPECT_STREQ(value, "0");
}

TEST_F(BuildMaster, TheTiclistHoldsARecordPerFileOfTheFirstEquityDirectory) {
    MakeDatabase();
    SetDorvan("TICLIST.DAT", "1");
    // Must outlive StartBuild: the new list waits in tov0000.dat until the replacement.
    lltest::writeFile(db.EquityPath() + "TICLIST.DAT", "the previous list");
    CBuildMaster build(nullptr, 0);
    build.StartBuild();
    ASSERT_EQ(build.failed, 0);
    EXPECT_EQ(lltest::readFile(db.EquityPath() + "TICLIST.DAT"), "the previous list");
    build.RenameScratchFilesToMasterFiles();
    EXPECT_FALSE(Exists("tov0000.dat"));

    // AAA, DUP, JUNK and SPX in directory order; the second directory has none.
    const std::string list = lltest::readFile(db.EquityPath() + "TICLIST.DAT");
    // JUNK counts among the four although it is not in the master list, so a record's place
    // follows the files of the directory.
    ASSERT_EQ(list.size(), 4u * kTiclistRecordSize);
    const std::string header = lltest::readFile(db.EquityPath() + "AAA.dta").substr(0, 128);
    // Starts as zeros, and the lines below fill in the parts that are set: the symbol at 0, the
    // description at 8 and the first date as text at 56. The bytes from 43 to 55 come from the
    // same places in the file's header.
    std::string expected(kTiclistRecordSize, '\0');
    expected.replace(0, 3, "AAA");
    expected.replace(8, 10, "Alpha Corp");
    for (int at : {43, 44, 45, 54, 55}) expected[at] = header[at];
    expected.replace(46, 2, header.substr(46, 2));  // the market code the ticker was given
    expected.replace(56, 4, "7001");
    EXPECT_EQ(list.substr(0, kTiclistRecordSize), expected);
    EXPECT_EQ(list.substr(kTiclistRecordSize, 3), "DUP");
    // JUNK keeps its place with a record of zeros, so SPX is at index 3 and not at 2.
    EXPECT_EQ(list.substr(2 * kTiclistRecordSize, kTiclistRecordSize), std::string(kTiclistRecordSize, '\0'));
    EXPECT_EQ(list.substr(3 * kTiclistRecordSize, 3), "SPX");
}

TEST(TiclistRecord, TheFirstDateKeepsItsFirstFourDigits) {
    // 7001 fills the field exactly, 812 leaves a zero in the fourth place, and 10234 is cut to
    // 1023. The digits have no terminator, so their length is given wherever they are read.
    const struct {
        short day;
        const char digits[4];
    } cases[] = {{7001, {'7', '0', '0', '1'}}, {812, {'8', '1', '2', 0}}, {10234, {'1', '0', '2', '3'}}};
    for (const auto& c : cases) {
        SymDesc master{};
        std::strcpy(master.ticker, "ABCDEFGH");  // eight characters: no terminator in the record
        master.FirstDate = ctbday(c.day);
        unsigned char header[kTickerHeaderSize] = {}, record[kTiclistRecordSize] = {};
        FillTiclistRecord(record, master, header);
        // The length 9 takes in the byte after the symbol. It belongs to the description, which is
        // empty here and therefore zero.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(record), 9), std::string("ABCDEFGH\0", 9));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(record) + 56, 4), std::string(c.digits, 4)) << c.day;
    }
}

TEST_F(BuildMaster, CancelLeavesTheOldMasterListAndNoScratchFiles) {
    MakeDatabase();
    // Switched on so that the cancelled build has a third scratch file to clear away.
    SetDorvan("TICLIST.DAT", "1");
    const std::string before = lltest::readFile(db.EquityPath() + "master.adf");
    host.cancelAtPoll = 4;
    CBuildMaster build(nullptr, 0);
    build.StartBuild();
    EXPECT_EQ(build.failed, 1);
    // A full build lists seven symbols, so fewer than five shown means that it stopped on the way
    // and did not run to its end first.
    EXPECT_LT(host.shownSymbols.size(), 5u);
    for (const char* scratch : {"tov0000.adf", "tov0000.ndx", "tov0000.dat"}) EXPECT_FALSE(Exists(scratch)) << scratch;
    // Compared as bytes with EXPECT_TRUE, which keeps a binary file out of the failure text.
    EXPECT_TRUE(lltest::readFile(db.EquityPath() + "master.adf") == before);
    EXPECT_EQ(Master(), (std::vector<Entry>{{"OLD", ctStock, db.EquityPath(), ""}}));
}

TEST_F(BuildMaster, WithNoMasterListTheBuildCannotBeCancelled) {
    Make("AAA", ctStock, db.EquityPath(), "Alpha Corp");
    // One missing half is enough: without its index file the table counts as absent, although
    // master.adf is still there.
    std::filesystem::remove(db.EquityPath() + "master.ndx");
    CBuildMaster build(nullptr);
    build.StartBuild();
    // There is no list to fall back on, so the dialog offers no cancel.
    EXPECT_TRUE(host.cancelHidden);
    ASSERT_EQ(build.failed, 0);
    build.RenameScratchFilesToMasterFiles();
    // The replacement has to bring both halves back, also when one of them was missing before.
    EXPECT_EQ(MasterFilesExist(db.EquityPath().c_str()), 1);
    EXPECT_EQ(Master(), (std::vector<Entry>{{"AAA", ctStock, db.EquityPath(), "Alpha Corp"}}));
}

TEST_F(BuildMaster, ADialogThatCannotBeMadeFailsTheBuild) {
    host.refuseWindows = true;
    // With 1 as second argument the dialog is made in the constructor, which therefore fails at
    // once. Without it the failure comes in StartBuild.
    CBuildMaster early(nullptr, 1);
    EXPECT_EQ(early.failed, 1);
    CBuildMaster late(nullptr);
    EXPECT_EQ(late.failed, 0);
    late.StartBuild();
    EXPECT_EQ(late.failed, 1);
    // The dialog comes before the scratch files, so a failure there leaves none.
    EXPECT_FALSE(Exists("tov0000.adf"));
}

TEST_F(BuildMaster, AMasterTableInUseIsNotReplacedByHalves) {
    MakeDatabase();
    const std::string adf = db.EquityPath() + "master.adf", ndx = db.EquityPath() + "master.ndx";
    const std::string oldAdf = lltest::readFile(adf), oldNdx = lltest::readFile(ndx);
    // Another program holds the whole table open, or only its second half:
    // the first half, already moved aside, must come back.
    for (bool wholeTable : {true, false}) {
        SCOPED_TRACE(wholeTable ? "table open" : "index file open");
        // Each round expects exactly one line in the log, so the one of the round before is
        // removed.
        std::remove(TOV_LogPath().c_str());
        CBuildMaster build(nullptr, 0);
        build.StartBuild();
        ASSERT_EQ(build.failed, 0);
        {
            // Either the table or the handle stays open across the replacement and is released
            // before the files are checked.
            std::unique_ptr<MasterList> table;
            int handle = -1;
            if (wholeTable)
                table = std::make_unique<MasterList>(1, "master", db.EquityPath().c_str());
            else
                handle = TOV_Open(ndx.c_str(), TOV_MODE_READ);
            ASSERT_TRUE(wholeTable ? table->status == 0 : handle >= 1);
            build.RenameScratchFilesToMasterFiles();
            if (handle >= 1) TOV_Close(handle);
        }
        // Both halves must be the old ones, byte for byte. A new half beside an old one would be a
        // table whose index does not fit its records.
        EXPECT_TRUE(lltest::readFile(adf) == oldAdf);
        EXPECT_TRUE(lltest::readFile(ndx) == oldNdx);
        EXPECT_EQ(Master(), (std::vector<Entry>{{"OLD", ctStock, db.EquityPath(), ""}}));
        for (const char* scratch : {"tov0000.adf", "tov0000.ndx", "master.old.adf", "master.old.ndx"})
            EXPECT_FALSE(Exists(scratch)) << scratch;
        EXPECT_EQ(lltest::LogLines(),
                  std::vector<std::string>{"Build Master List - Unable to replace the Master Ticker List"});
    }
}

TEST_F(BuildMaster, AJournalLeftOnTheOldTableIsNotPlayedIntoTheNewOne) {
    MakeDatabase();
    {
        MasterList old(2, "master", db.EquityPath().c_str());
        // Makes the old table large, so that the deletion below has many pages to change. These
        // symbols have no data files, so none of them may turn up in the new list.
        for (int i = 0; i < 3000; ++i) {
            SymDesc record{};
            std::snprintf(record.ticker, sizeof record.ticker, "X%05d", i);
            record.classType = ctStock;
            ASSERT_NE(old.AddTicker(&record), 0);
        }
    }
    // The scratch files are complete before the writer dies, so the test concerns the replacement
    // alone.
    CBuildMaster build(nullptr, 0);
    build.StartBuild();
    ASSERT_EQ(build.failed, 0);
    // A writer of the old table dies mid-commit, its changes partly in the
    // file and the journal that undoes them beside it.
    const std::string adf = db.EquityPath() + "master.adf";
    const pid_t dying = fork();
    if (dying == 0) {
        // Opened in the child itself, as an SQLite connection must not be carried across a fork.
        sqlite3* db = nullptr;
        const bool begun = sqlite3_open(adf.c_str(), &db) == SQLITE_OK &&
                           sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN; DELETE FROM ll_record; DELETE FROM ll_key",
                                        nullptr, nullptr, nullptr) == SQLITE_OK;
        // Leaves without closing the connection. Closing it would roll the transaction back and
        // delete the journal that the test needs.
        _exit(begun ? 0 : 1);
    }
    int status = -1;
    waitpid(dying, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Makes sure the journal is really there; without it the checks below would pass and show
    // nothing.
    ASSERT_TRUE(std::filesystem::exists(adf + "-journal"));

    build.RenameScratchFilesToMasterFiles();
    // SQLite finds a journal by the table's file name. One left here would be rolled back into the
    // new table at its next opening and overwrite its pages with old ones.
    EXPECT_FALSE(std::filesystem::exists(adf + "-journal"));
    const std::vector<Entry> master = Master();
    // The database's own seven symbols, without the 3000 added to the old table.
    ASSERT_EQ(master.size(), 7u);
    EXPECT_EQ(master.front().ticker, "AAA");
    EXPECT_EQ(master.back().ticker, "SPX");
}

// Killed at any rename, flush or delete of the replacement, the build leaves
// files from which the next open of the master list makes the old list or the
// new one (the old one moved aside may be left beside the new one until the
// next build), and a later build replaces it as ever.
TEST_F(BuildMaster, AKillAtAnyStepOfTheReplacementLeavesTheOldListOrTheNew) {
    MakeDatabase();
    const std::vector<Entry> old = Master();
    CBuildMaster build(nullptr, 0);
    // One build object serves all the rounds: StartBuild makes new scratch files each time and
    // this step uses them up.
    auto replace = [&] { build.RenameScratchFilesToMasterFiles(); };
    auto rebuild = [&] {  // from the old list alone
        // An earlier kill can have left the old table moved aside. It is removed so that each
        // round starts from the same files.
        for (const char* aside : {"master.old.adf", "master.old.ndx"}) std::filesystem::remove(db.EquityPath() + aside);
        ResetMaster();
        build.StartBuild();
        ASSERT_EQ(build.failed, 0);
    };
    rebuild();
    replace();
    // A replacement that nothing disturbs gives the list against which the killed ones are
    // measured.
    const std::vector<Entry> fresh = Master();
    ASSERT_EQ(fresh.size(), 7u);
    for (lltest::KillCall call : {lltest::KillCall::Rename, lltest::KillCall::Fsync, lltest::KillCall::Unlink}) {
        rebuild();
        // Counted on the same starting state as the kills below, so that n goes through each call
        // of this kind.
        const int calls = lltest::CountCalls(call, replace);
        ASSERT_GT(calls, 0);
        for (int n = 1; n <= calls; ++n) {
            SCOPED_TRACE("killed before call " + std::to_string(n) + " of kind " + std::to_string(int(call)));
            // A killed round can have used up the scratch files or changed the master table, so
            // both are made again before the next.
            rebuild();
            lltest::RunKilledAt(call, n, replace);  // the last few calls of a kind may not come again
            // Asked before Master() opens the table: at no step may the master list appear to be
            // missing.
            EXPECT_EQ(MasterFilesExist(db.EquityPath().c_str()), 1);
            const std::vector<Entry> after = Master();
            // The old list is the one entry OLD and the new one has seven. A mixture, an empty
            // list or one that cannot be opened equals neither.
            EXPECT_TRUE(after == old || after == fresh) << after.size() << " records, first " << after[0].ticker;
            // Where the old list came back, its files must carry their own names again, with
            // nothing left aside.
            if (after == old) {
                for (const char* aside : {"master.old.adf", "master.old.ndx"}) EXPECT_FALSE(Exists(aside)) << aside;
            }
        }
    }
    // Killed just before the old list moved aside was deleted: the next
    // build deletes it.
    rebuild();
    // The first deletion of the replacement is that of the old list moved aside, so a kill there
    // leaves both lists in the folder.
    ASSERT_TRUE(lltest::RunKilledAt(lltest::KillCall::Unlink, 1, replace).killed);
    ASSERT_TRUE(Exists("master.old.adf"));
    // Built again without rebuild(), which would remove the leftover files itself.
    build.StartBuild();
    ASSERT_EQ(build.failed, 0);
    replace();
    EXPECT_EQ(Master(), fresh);
    for (const char* left : {"master.old.adf", "master.old.ndx", "tov0000.adf", "tov0000.ndx"})
        EXPECT_FALSE(Exists(left)) << left;
}

// Another program adds tickers, changes one and deletes one while the build
// scans: the new list has what it wrote.
TEST_F(BuildMaster, WhatAnotherProgramWritesWhileTheBuildScansIsKept) {
    MakeDatabase();
    {
        // A first build puts all seven symbols into the master list, so the other program changes
        // and deletes entries that exist before the second scan.
        CBuildMaster first(nullptr, 0);
        first.StartBuild();
        first.RenameScratchFilesToMasterFiles();
    }
    // The host has been counting since the first build, so the poll is set relative to the present
    // count.
    host.runAtPoll = host.polls + 3;  // AAA and DUP are scanned
    host.run = [&] {
        // The build stands still inside its poll until the other process has ended, so all these
        // changes fall between two steps of the scan.
        InAnotherProcess([&] {
            for (int i = 0; i < 30; ++i) {
                char symbol[9];
                std::snprintf(symbol, sizeof symbol, "NEW%02d", i);
                db.NewTicker(symbol, ctStock);
            }
            std::unique_ptr<Ticker> aaa(GetTicker("AAA", TICKER_READWRITE, ctUndefined));
            if (aaa) aaa->SetDescription("Renamed Meanwhile");
            // Closes AAA, and so ends the change, before the next ticker is touched.
            aaa.reset();
            DelTicker("SPX");
        });
    };
    CBuildMaster build(nullptr, 0);
    build.StartBuild();
    ASSERT_EQ(build.failed, 0);
    build.RenameScratchFilesToMasterFiles();
    const std::vector<Entry> master = Master();
    std::map<std::string, std::string> descriptions;
    for (const Entry& e : master) descriptions[e.ticker] = e.description;
    // Seven from the files, plus the 30 new ones, less SPX: 36.
    EXPECT_EQ(master.size(), 7u + 30u - 1u);
    for (int i = 0; i < 30; ++i) {
        char symbol[9];
        std::snprintf(symbol, sizeof symbol, "NEW%02d", i);
        EXPECT_TRUE(descriptions.count(symbol)) << symbol;
    }
    // AAA had been scanned under its old description, so the later text must win over what the
    // scan read.
    EXPECT_EQ(descriptions["AAA"], "Renamed Meanwhile");
    EXPECT_FALSE(descriptions.count("SPX"));
    // An entry that the other program left alone still comes from the first directory.
    EXPECT_EQ(descriptions["DUP"], "First Directory");
}

TEST_F(BuildMaster, TheTickerKeptAsConxxGetsItsNameBack) {
    // A second file under the real name, which must not win over the CONXX one: its description
    // may not appear in the result.
    Make("CON", ctStock, db.EquityPath(), "Stale Entry");
    {
        std::unique_ptr<Ticker> t(new Ticker("CONXX", TICKER_CREATE, ctStock, db.EquityPath().c_str(), 0));
        ASSERT_TRUE(t && !t->isBad());
        t->SetDescription("Con Corp");
        // The file's own name, stored as the cusip, is what the build later clears when the ticker
        // becomes CON again.
        t->SetCusip("CONXX");
    }
    ResetMaster();
    CBuildMaster build(nullptr);
    build.StartBuild();
    ASSERT_EQ(build.failed, 0);
    build.RenameScratchFilesToMasterFiles();
    // A single entry remains for the two files, under the name CON and with the description of the
    // CONXX file.
    EXPECT_EQ(Master(), (std::vector<Entry>{{"CON", ctStock, db.EquityPath(), "Con Corp"}}));
    // Opened through the new master list, to show that the ticker's own file was changed as well
    // and not just its entry in the list.
    std::unique_ptr<Ticker> con(GetTicker("CON", TICKER_READ, ctUndefined));
    ASSERT_TRUE(con && !con->isBad());
    EXPECT_STREQ(con->GetCusip(), "");
    EXPECT_STREQ(con->GetDescription(), "Con Corp");
}

}  // namespace
