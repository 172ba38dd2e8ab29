// Ticker Maintenance, Delete Ticker(s) and Rename Ticker on real files:
// defaults of new tickers, refusals that keep the dialog open, and the
// places a delete or a rename reaches (data files, records, lists, markets,
// notes, portfolios), also while another process holds the ticker open.
#include "dbmanager/checkdatadlg.h"
#include "dbmanager/commandids.h"
#include "dbmanager/deletetickersdlg.h"
#include "dbmanager/pricedatadlg.h"
#include "dbmanager/renametickerdlg.h"
#include "dbmanager/tickermaintdlg.h"
#include "dbmanager/tickernotes.h"
#include "market/market.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/message.h"
#include "tasks/datachk.h"
#include "tasks/taskstruct.h"
#include "tests/dbmanager/tickeredithome.h"
#include "tests/support/listener.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

using lltest::HeadlessTexts;
using lltest::TickerEditHome;
using lltest::TickerPtr;

// Drives the dialogs without a user: a test builds its tickers with Rising, calls OnInitDialog,
// fills the child widgets, calls accept, and then compares the dialog result, the headless message
// texts and the state on disk. Texts are taken when they are read, so a check sees what was raised
// since the previous one. HoldOpen and Release bracket a step that has to fail because a second
// process has the ticker open. The Rename fixture below builds on this one and splits a rename
// into its checks and the work itself.
class TickerCommands : public TickerEditHome {
protected:
    // The base constructor has already set up the home and the database, so homeFile works here.
    // Both folders have to exist before a test writes notes or creates a market in them.
    TickerCommands() {
        for (const char* dir : {"mkt", "notes"}) mkdir(homeFile(dir).c_str(), 0755);
        SetMarketPaths(homeFile("mkt/").c_str());
        SetNotePaths(homeFile("notes/").c_str());
    }
    bool Exists(const std::string& path) { return std::filesystem::exists(path); }
    // Looks at the master list only and says nothing about the data file, which tests check
    // separately with Exists. At most 8 characters of the symbol are copied into a zeroed record.
    static bool Listed(const char* symbol) {
        MasterList master;
        SymDesc record{};
        std::strncpy(record.ticker, symbol, 8);
        return master.FindTicker(&record) != 0;
    }
    // The widgets carry their numeric control id as Qt object name. findChild gives null when no
    // line edit has that name, and callers use the result directly, so the id must belong to a
    // line edit of this dialog.
    static QLineEdit* Edit(QWidget* dialog, const char* id) { return dialog->findChild<QLineEdit*>(id); }

    // A child process holding the symbol open for writing until it is killed.
    pid_t HoldOpen(const char* symbol) {
        // The pipe is the handshake: the parent blocks in read until the child has tried to open
        // the ticker, so no sleep has to guess how long that takes.
        int ready[2];
        if (pipe(ready) != 0) return -1;
        const pid_t pid = fork();
        if (pid == 0) {
            TickerPtr t(GetTicker(symbol, TICKER_READWRITE, ctUndefined));
            // 1 reports an open ticker and 0 a failed open, so the parent records a failure
            // instead of going on with a holder that holds nothing.
            const char byte = t && !t->isBad() ? 1 : 0;
            if (write(ready[1], &byte, 1) != 1) _exit(1);
            // Sleeping here keeps t alive and with it the open ticker. The child leaves through
            // _exit or by the kill, so it never returns into the test body and never runs the
            // fixture's destructors on the parent's files.
            pause();
            _exit(0);
        }
        char byte = 0;
        EXPECT_EQ(read(ready[0], &byte, 1), 1);
        EXPECT_EQ(byte, 1);
        close(ready[0]);
        close(ready[1]);
        return pid;
    }
    static void Release(pid_t pid) {
        kill(pid, SIGKILL);
        // Waiting reaps the child and makes sure it is gone, with its files closed by the system,
        // before the next check runs.
        waitpid(pid, nullptr, 0);
    }
};

TEST_F(TickerCommands, ANewTickerStartsFromItsClassDefaults) {
    struct Case {
        const char* symbol;
        ClassType type;
        const char* market;
        int format;  // the radio on in both groups
    } cases[] = {
        {"ABCDE", ctStock, "OC", 0},
        {"ABCD", ctStock, "NY", 0},
        {"IDX", ctIndex, "NY", 1},
        {"GRP", ctGroup, "", 1},
    };
    // The two stocks differ only in length: five letters give market OC, four give NY. The format
    // is an offset in both radio groups: for IDX it is 1, so buttons 1035 and 1040 must be on,
    // while a stock has 1034 and 1039.
    for (const Case& c : cases) {
        CTickerMaintDlg dlg(c.type, nullptr, c.symbol, nullptr);
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.windowTitle().toStdString(), "New Ticker");
        EXPECT_EQ(Edit(&dlg, "1024")->text().toStdString(), c.market) << c.symbol;
        EXPECT_TRUE(dlg.findChild<QAbstractButton*>(QString::number(1034 + c.format))->isChecked()) << c.symbol;
        EXPECT_TRUE(dlg.findChild<QAbstractButton*>(QString::number(1039 + c.format))->isChecked()) << c.symbol;
        EXPECT_EQ(Edit(&dlg, "1319")->text().toStdString(), "SPX");
        EXPECT_FALSE(dlg.findChild<QPushButton*>("1043")->isEnabled());
        // A group has no market to enter. Its edit still exists, hidden and empty, which is why
        // the text check above can run for it too.
        EXPECT_EQ(Edit(&dlg, "1024")->isHidden(), c.type == ctGroup);
    }
    // OK creates it; "NOPE" as its RS index is refused first.
    Rising("SPX", ctIndex, 5, 100);
    CTickerMaintDlg dlg(ctStock, nullptr, "NEWT", nullptr);
    dlg.OnInitDialog();
    dlg.show();
    Edit(&dlg, "1319")->setText("NOPE");
    dlg.accept();
    EXPECT_EQ(HeadlessTexts(), std::vector<std::string>{"Error - Relative Strength Index NOPE Not Found"});
    EXPECT_EQ(dlg.focusWidget(), Edit(&dlg, "1319"));
    EXPECT_FALSE(Listed("NEWT"));
    Edit(&dlg, "1319")->setText("SPX");
    Edit(&dlg, "1023")->setText("New Tick");
    // The same dialog is accepted again, which works because the refusal left it open and created
    // no ticker.
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    TickerPtr t(GetTicker("NEWT", TICKER_READ, ctUndefined));
    ASSERT_TRUE(t && !t->isBad());
    EXPECT_STREQ(t->GetDescription(), "New Tick");
    EXPECT_EQ(t->GetStoreType(), 'F');
    // A last day one before the first is an empty range: last - first + 1 gives 0 days.
    EXPECT_EQ(t->GetLastData(), t->GetFirstData() - 1);
}

TEST_F(TickerCommands, AReadOnlyTickerIsShownAndLeftAlone) {
    Rising("RO", ctStock, 5, 10);
    const std::string path = DataFile("RO");
    // Without write permission the ticker can be opened for reading only, and this is what turns
    // the dialog read only. The content is saved after the chmod and compared byte for byte after
    // accept.
    chmod(path.c_str(), 0444);
    const std::string before = lltest::readFile(path);
    CTickerMaintDlg dlg(ctStock, nullptr, "RO", nullptr);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Edit Ticker (read only)");
    EXPECT_FALSE(Edit(&dlg, "1023")->isEnabled());
    EXPECT_FALSE(dlg.findChild<QCheckBox*>("1027")->isEnabled());
    dlg.accept();
    EXPECT_EQ(dlg.Writable(), 0);
    EXPECT_EQ(lltest::readFile(path), before);
    chmod(path.c_str(), 0644);
}

TEST_F(TickerCommands, ChangingActiveChangesEveryList) {
    Rising("SPX", ctIndex, 5, 100);
    Rising("ABC", ctStock, 5, 10);
    db.List("L1", {{"L1", "ABC"}});
    db.List("L2", {{"L2", "ABC"}});
    db.List("L3", {{"L3", "SPX"}});
    // The listener has to be there before accept, or it would not hear the messages about the
    // lists.
    lltest::Listener listener(homeFile("heard"), homeFile("ready"), 3);
    CTickerMaintDlg dlg(ctStock, nullptr, "ABC", nullptr);
    dlg.OnInitDialog();
    dlg.findChild<QCheckBox*>("1027")->setChecked(false);
    dlg.accept();
    // Posted after the dialog's own messages, so it marks the end of what the listener is to hear.
    // The file of heard messages is read only after finish.
    PostTOVMessage(TickerChanged, "END");
    EXPECT_EQ(listener.finish(), 0);
    // LinkState tells three cases apart: 1 is an active link, 0 an inactive one and -1 no link. A
    // 0 therefore shows that ABC was switched off in the list and not taken out of it.
    EXPECT_EQ(db.LinkState("L1", "L1", "ABC"), 0);
    EXPECT_EQ(db.LinkState("L2", "L2", "ABC"), 0);
    EXPECT_EQ(dlg.ListsChanged(), 1);
    const std::string heard = lltest::readFile(homeFile("heard"));
    // Searching for each line leaves the order of the two lists open.
    EXPECT_NE(heard.find("OTHER L1\n"), std::string::npos) << heard;
    EXPECT_NE(heard.find("OTHER L2\n"), std::string::npos) << heard;
}

// Live processes running the editor stand-in.
int Editors(const std::string& exe) {
    int count = 0;
    if (DIR* proc = opendir("/proc")) {
        while (dirent* entry = readdir(proc)) {
            char link[4096];
            const std::string path = std::string("/proc/") + entry->d_name + "/exe";
            // readlink writes no terminator, hence the byte kept free and the zero set at n.
            // Entries of /proc that are no process have no exe link and are passed over, and so is
            // an ended process that is not reaped yet.
            const ssize_t n = readlink(path.c_str(), link, sizeof link - 1);
            if (n <= 0) continue;
            link[n] = 0;
            // The system reports the resolved path, so exe must be given without symbolic links to
            // match.
            if (exe == link) ++count;
        }
        closedir(proc);
    }
    return count;
}

TEST_F(TickerCommands, NotesTwiceLeavesOneEditor) {
    const std::string editor = std::string(LL_STANDIN_DIR) + "/carvoltwo";
    ASSERT_NE(WritePrivateProfileString("AppManager", "Editor", editor.c_str(), "tov32.ini"), 0);
    Rising("ABC", ctStock, 5, 10);
    {
        // The inner scope destroys the dialog before the last count, since it is the destructor
        // that has to end the editor.
        CTickerMaintDlg dlg(ctStock, nullptr, "ABC", nullptr);
        dlg.OnInitDialog();
        dlg.OnNotes();
        dlg.OnNotes();
        // Starting and ending a process takes time, so this polls up to 200 times 10 ms, about 2
        // seconds. It returns the real count, so a timeout shows up as a wrong number in the
        // expectation.
        auto settled = [&](int want) {
            for (int i = 0; i < 200 && Editors(editor) != want; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return Editors(editor);
        };
        EXPECT_EQ(settled(1), 1);
        EXPECT_TRUE(Exists(homeFile("notes/ABC.txt"))) << "made empty for the editor";
    }
    for (int i = 0; i < 200 && Editors(editor) != 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Editors(editor), 0) << "the dialog ends its editor";
}

// Runs act on the modal dialog of type T once it shows.
template <class T>
void WhenModal(std::function<void(T*)> act) {
    // The timer fires inside the event loop of whichever dialog is running. If the active modal
    // widget is absent or of another type, the cast gives null and a new timer is set, for as long
    // as it takes. act is captured by value because this function has returned long before the
    // timer fires.
    QTimer::singleShot(10, [act] {
        if (auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget()))
            act(dialog);
        else
            WhenModal<T>(act);
    });
}

TEST_F(TickerCommands, CheckDataInTheEditorEndsBothDialogs) {
    Rising("SPX", ctIndex, 5, 100);
    Rising("ABC", ctStock, 30, 10);
    CheckStruct check{};
    TicTaskStruct task;
    InitialzeTaskStructure(&task);
    task.lists = "KEEP";
    CTickerMaintDlg dlg(ctStock, nullptr, "ABC", nullptr);
    dlg.SetCheckData(&check, &task);
    // All three are armed before DoModal, which blocks until the dialog ends. Each waits for its
    // own type, so they run in the order the dialogs open: OnData opens the price editor,
    // OnCheckData opens the check dialog, and accept there lets both outer dialogs unwind.
    WhenModal<CTickerMaintDlg>([](CTickerMaintDlg* maint) { maint->OnData(); });
    WhenModal<CPriceDataDlg>([](CPriceDataDlg* editor) { editor->OnCheckData(); });
    WhenModal<CCheckDataDlg>([](CCheckDataDlg* checkData) { checkData->accept(); });
    // 1201 is passed out as the result in place of OK or Cancel. The symbols of the task become
    // the edited ticker, while the lists it already had stay as they were.
    EXPECT_EQ(dlg.DoModal(), 1201);
    EXPECT_EQ(task.symbols, "ABC");
    EXPECT_EQ(task.lists, "KEEP");
    EXPECT_TRUE(HeadlessTexts().empty());
}

TEST_F(TickerCommands, DeleteConfirmsWhatItFinds) {
    Rising("A", ctStock, 5, 10);
    Rising("B", ctStock, 5, 10);
    std::string text = "A;MISSING;B";
    CDeleteTickersDlg dlg(&text, nullptr);
    dlg.OnInitDialog();
    // The first accept reports MISSING, takes it out of the edit and stays open, so the user sees
    // the shortened list before confirming it. The second accept finds both symbols, closes and
    // writes "A;B;" back through the pointer.
    dlg.accept();
    EXPECT_EQ(HeadlessTexts(), std::vector<std::string>{"Symbol MISSING not found. Unable to delete."});
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Edit(&dlg, "1092")->text().toStdString(), "A;B;");
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(text, "A;B;");
}

TEST_F(TickerCommands, DeleteHandsOverToTheAdvancedDelete) {
    // No ticker A is created here, so the button has to close the dialog without the lookup that
    // accept makes.
    std::string text = "A";
    CDeleteTickersDlg dlg(&text, nullptr);
    dlg.OnInitDialog();
    auto* advanced = dlg.findChild<QPushButton*>("1539");
    ASSERT_NE(advanced, nullptr);
    EXPECT_TRUE(advanced->isEnabled());
    advanced->click();
    EXPECT_EQ(dlg.result(), ID_ADVANCED_DELETE);
}

TEST_F(TickerCommands, MarketsIndexedOnADeletedTickerAreOffered) {
    Rising("SPX", ctIndex, 5, 100);
    // Deleting the object at once closes the new market, so that no handle of the test is left on
    // it when the markets are searched.
    delete new Market("M1", "SPX", "M1DL", "", 1);
    delete new Market("M2", "SPX", "M2DL", "", 1);
    std::string text = "SPX";
    // The answers have to be queued before the call, one for each question in the order asked.
    ScriptMessageBoxAnswers({IDYES, IDYES});
    AddAssociatedMarkets(text);
    EXPECT_EQ(HeadlessTexts(),
              (std::vector<std::string>{"Ticker SPX is associated with Market M1.\n\n\tDelete Market M1?",
                                        "Ticker SPX is associated with Market M2.\n\n\tDelete Market M2?"}));
    // The markets are put in front of the index they depend on, so "SPX" becomes "M1;M2;SPX;".
    EXPECT_EQ(text, "M1;M2;SPX;");
}

TEST_F(TickerCommands, DeletingDataTakesFileRecordAndNotes) {
    Rising("GONE", ctStock, 5, 10);
    Rising("HELD", ctStock, 5, 10);
    Rising("NOFILE", ctStock, 5, 10);
    lltest::writeFile(homeFile("notes/GONE.txt"), "note");
    lltest::writeFile(homeFile("notes/GONE.atr"), "lines");
    // The path comes from the ticker's record, so it is taken while that record is certain to
    // exist.
    const std::string held = DataFile("HELD");
    std::filesystem::remove(DataFile("NOFILE"));
    const pid_t holder = HoldOpen("HELD");
    EXPECT_TRUE(DeleteTickerData("GONE"));
    // Notes are removed by a call of their own, separate from that for file and record.
    DeleteTickerNotes("GONE");
    // A refused delete must be complete: the record and the file of HELD are both checked below.
    // NEVER, which has no record at all, also gives false.
    EXPECT_FALSE(DeleteTickerData("HELD"));
    EXPECT_TRUE(DeleteTickerData("NOFILE")) << "a record without its file goes alone";
    EXPECT_FALSE(DeleteTickerData("NEVER"));
    Release(holder);
    EXPECT_FALSE(Listed("GONE"));
    EXPECT_FALSE(Exists(homeFile("notes/GONE.txt")));
    EXPECT_FALSE(Exists(homeFile("notes/GONE.atr")));
    EXPECT_TRUE(Listed("HELD"));
    EXPECT_TRUE(Exists(held));
    EXPECT_FALSE(Listed("NOFILE"));
}

// Confirm runs only the dialog's checks, and a test then calls RenameTicker for the work. The gap
// between the two lets a test change the situation after the checks have passed.
class Rename : public TickerCommands {
protected:
    // Runs the dialog's checks with the typed symbol; true when it closed.
    bool Confirm(CRenameTickerDlg& dlg, const char* symbol) {
        EXPECT_EQ(dlg.OnInitDialog(), 1);
        Edit(&dlg, "1062")->setText(symbol);
        dlg.accept();
        return dlg.result() == QDialog::Accepted;
    }
    // A portfolio file: the magic, an 86-byte header, 634-byte records with their symbols.
    void Portfolio(const char* account, uint16_t magic, const std::vector<std::string>& symbols) {
        // Records start at byte 88, so three of them make a file of 88 + 3 * 634 = 1990 bytes.
        std::string bytes(2 + 86, '\0');
        // The magic is stored low byte first: 0x5005 becomes 05 50.
        bytes[0] = static_cast<char>(magic & 0xFF);
        bytes[1] = static_cast<char>(magic >> 8);
        for (const std::string& s : symbols) {
            // The filler is not zero, so a write outside the symbol shows when whole files are
            // compared. The symbol has 9 bytes from offset 9, which leaves room for 8 characters
            // and the terminating zero.
            std::string record(634, '\x5A');
            std::fill(record.begin() + 9, record.begin() + 18, '\0');
            std::copy(s.begin(), s.end(), record.begin() + 9);
            bytes += record;
        }
        lltest::writeFile(homeFile(std::string("prf/") + account + ".pft"), bytes);
    }
};

TEST_F(Rename, RefusalsKeepTheDialogOpen) {
    Rising("OLD", ctStock, 5, 10);
    Rising("NEW", ctStock, 5, 10);
    struct Case {
        const char* typed;
        const char* message;
    } cases[] = {
        {"", "Error - You must enter a Ticker Symbol"},
        {"OLD", "You haven't change the ticker symbol!"},
        {"NEW", "Ticker NEW already exists.  Unable to rename symbol."},
        {"A/B", "Error - A ticker symbol must not contain / \\ : * or ?!"},
        {"A:B", "Error - A ticker symbol must not contain / \\ : * or ?!"},
    };
    // Each case gets a fresh dialog and must raise exactly one message. A slash has to be refused
    // because the symbol becomes part of file names such as eq/NEW.dta.
    for (const Case& c : cases) {
        CRenameTickerDlg dlg("OLD", nullptr);
        dlg.show();
        EXPECT_FALSE(Confirm(dlg, c.typed)) << c.typed;
        EXPECT_EQ(HeadlessTexts(), std::vector<std::string>{c.message}) << c.typed;
        EXPECT_EQ(dlg.focusWidget(), Edit(&dlg, "1062")) << c.typed;
    }
}

TEST_F(Rename, TheNewNameReachesListsMarketsNotesAndPortfolios) {
    Rising("SPX", ctIndex, 5, 100);
    Rising("OLD", ctStock, 20, 10);
    // Taken before the rename, as OLD cannot be read afterwards. The 20 flat bars climb from 10 by
    // 1 a day, so the last close is 29.
    const std::vector<tagPriceData> prices = db.Prices("OLD", db.Day(0, 20), db.Day(19, 20));
    db.List("L1", {{"L1", "OLD"}});
    delete new Market("MK", "OLD", "MKDL", "", 1);
    lltest::writeFile(homeFile("notes/OLD.txt"), "old note");
    lltest::writeFile(homeFile("notes/OLD.atr"), "old lines");
    // Notes already lying under the new name must be replaced by those of OLD.
    lltest::writeFile(homeFile("notes/NEW.txt"), "stale");
    lltest::writeFile(homeFile("notes/NEW.atr"), "stale");
    // The account list: version 0x4104, then A1, A2 and a name that would leave the folder.
    std::string accounts = "\x04\x41";
    for (const char* name : {"A1", "A2", "../X"}) {
        std::string record(86, '\0');
        std::copy(name, name + std::strlen(name), record.begin());
        accounts += record;
    }
    lltest::writeFile(homeFile("prf/acclist.acl"), accounts);
    Portfolio("A1", 0x5005, {"OLD", "IBM", "OLD"});
    // A2 contains OLD as well but has another magic, so its file must stay as it is, byte for
    // byte.
    Portfolio("A2", 0x5004, {"OLD"});
    const std::string a1 = lltest::readFile(homeFile("prf/A1.pft"));
    const std::string a2 = lltest::readFile(homeFile("prf/A2.pft"));
    // Joined to prf/, the account name ../X leads to this file in the home itself, which the
    // rename must not touch.
    lltest::writeFile(homeFile("X.pft"), std::string("\x05\x50", 2) + std::string(86, '\0'));
    const std::string outside = lltest::readFile(homeFile("X.pft"));

    CRenameTickerDlg dlg("OLD", nullptr);
    ASSERT_TRUE(Confirm(dlg, "NEW"));
    ASSERT_EQ(dlg.RenameTicker(), 1);
    EXPECT_TRUE(HeadlessTexts().empty());
    EXPECT_FALSE(Listed("OLD"));
    ASSERT_TRUE(Listed("NEW"));
    EXPECT_EQ(db.Prices("NEW", db.Day(0, 20), db.Day(19, 20)).size(), prices.size());
    EXPECT_FLOAT_EQ(db.Prices("NEW", db.Day(19, 20), db.Day(19, 20))[0].close, prices.back().close);
    EXPECT_EQ(db.LinkState("L1", "L1", "NEW"), 1);
    EXPECT_EQ(db.LinkState("L1", "L1", "OLD"), -1);
    {
        // The market is opened afresh to read the index name from its file, in a scope of its own
        // so that it is closed again.
        Market m("MK", TICKER_READ, ctMarket, nullptr, 0);
        EXPECT_STREQ(m.GetNdxFileName(), "NEW");
    }
    EXPECT_EQ(lltest::readFile(homeFile("notes/NEW.txt")), "old note");
    EXPECT_EQ(lltest::readFile(homeFile("notes/NEW.atr")), "old lines");
    EXPECT_FALSE(Exists(homeFile("notes/OLD.txt")));
    const std::string renamed = lltest::readFile(homeFile("prf/A1.pft"));
    ASSERT_EQ(renamed.size(), a1.size());
    std::string expected = a1;
    // The symbols of records 0 and 2 start at 88 + 9 = 97 and 97 + 2 * 634 = 1365. Four characters
    // are copied so that the terminating zero is included. IBM in record 1 and all filler bytes
    // must come through unchanged.
    for (int record : {0, 2}) {
        const size_t at = 2 + 86 + 634 * record + 9;
        std::copy_n("NEW", 4, expected.begin() + at);
    }
    EXPECT_EQ(renamed, expected);
    EXPECT_EQ(lltest::readFile(homeFile("prf/A2.pft")), a2);
    EXPECT_EQ(lltest::readFile(homeFile("X.pft")), outside);
}

TEST_F(Rename, ACircularListChangesNothing) {
    Rising("OLD", ctStock, 5, 10);
    // OLD lies under the group NEWX: renamed so, it would be its own child.
    db.List("LY", {{"LY", "NEWX"}, {"NEWX", "OLD"}});
    CRenameTickerDlg dlg("OLD", nullptr);
    // The checks pass because NEWX exists only as a group name inside the list LY and has no
    // record in the master list. The circle is found by RenameTicker.
    ASSERT_TRUE(Confirm(dlg, "NEWX"));
    EXPECT_EQ(dlg.RenameTicker(), 0);
    EXPECT_EQ(HeadlessTexts(),
              std::vector<std::string>{"Renaming ticker OLD to  NEWX will cause list to become circular.  "
                                       "One solution is to remove ticker OLD from list LY and then rename "
                                       "the symbol."});
    // The refusal comes before any change that would remain: the record and the link still carry
    // the old name.
    EXPECT_TRUE(Listed("OLD"));
    EXPECT_FALSE(Listed("NEWX"));
    EXPECT_EQ(db.LinkState("LY", "NEWX", "OLD"), 1);
}

TEST_F(Rename, ATickerOpenElsewhereKeepsItsName) {
    Rising("OLD", ctStock, 5, 10);
    db.List("L1", {{"L1", "OLD"}});
    CRenameTickerDlg dlg("OLD", nullptr);
    ASSERT_TRUE(Confirm(dlg, "NEW"));
    // The holder starts after the checks have passed, so it is RenameTicker itself that meets the
    // open ticker.
    const pid_t holder = HoldOpen("OLD");
    EXPECT_EQ(dlg.RenameTicker(), 0);
    Release(holder);
    EXPECT_EQ(HeadlessTexts(),
              std::vector<std::string>{"Unable to rename OLD!  Ticker is open for use in another program!"});
    EXPECT_TRUE(Listed("OLD"));
    EXPECT_FALSE(Listed("NEW"));
    // A failed rename must leave neither a data file under the new name nor a changed list.
    EXPECT_FALSE(Exists(homeFile("eq/NEW.dta")));
    EXPECT_EQ(db.LinkState("L1", "L1", "OLD"), 1);
    EXPECT_EQ(db.LinkState("L1", "L1", "NEW"), -1);
}

}  // namespace
