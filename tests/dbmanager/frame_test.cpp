// The database manager's window as the program starts it, over a master list
// of about a thousand records (inactive tickers, markets, groups) and three
// user lists in which IBM stands under three groups: the settings read and
// written, the status bar, the selector, the broadcasts of another process,
// charting through a stand-in charting program, the type-ahead search, the
// commands' enable rules, the list and ticker commands, the saved placement.
#include "dbmanager/app.h"
#include "dbmanager/commandids.h"
#include "dbmanager/heirlist.h"
#include "dbmanager/listtoolbar.h"
#include "dbmanager/mainframe.h"
#include "dbmanager/masterlist.h"
#include "dbmanager/newtickerdlg.h"
#include "dbmanager/prompts.h"
#include "market/attach.h"
#include "market/calendar.h"
#include "market/classtype.h"
#include "market/datetext.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/ticker.h"
#include "market/userlist.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/log.h"
#include "platform/suiteio/message.h"
#include "platform/winmsg/dialoghost.h"
#include "support/carvol32/appmanager.h"
#include "tasks/utilities.h"
#include "tests/support/headless.h"
#include "tests/support/testhome.h"
#include "tests/ui/qtapp.h"
#include "ui/qtdialoghost.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using lltest::HeadlessTexts;
using lltest::WaitFor;

// Builds one master record for the test tables. The struct starts zeroed, so fields not set here
// stay 0, and snprintf cuts a ticker or description that is too long for its field. The dates 100
// to 2000 give the record a data range, unlike a newly created ticker, whose LastData lies one
// below its FirstDate.
SymDesc Record(const char* ticker, ClassType type, int active) {
    SymDesc r{};
    std::snprintf(r.ticker, sizeof r.ticker, "%s", ticker);
    std::snprintf(r.description, sizeof r.description, "Firm %s", ticker);
    std::strcpy(r.market, "NY");
    std::strcpy(r.path, "./");
    r.classType = static_cast<int16_t>(type);
    r.active = static_cast<int16_t>(active);
    r.FirstDate = 100;
    r.LastData = 2000;
    return r;
}

// T0001 .. T0990 (every tenth inactive), five markets, three groups and IBM.
std::vector<SymDesc> Database() {
    // The table comes to 990 + 5 + 3 + 1 = 999 records. They are not added in ticker order: IBM
    // goes in last and the groups near the end, while the pane starts at GRPA, so a test that
    // mixes up record numbers and sorted rows shows it.
    std::vector<SymDesc> records;
    char name[9];
    for (int i = 1; i <= 990; ++i) {
        std::snprintf(name, sizeof name, "T%04d", i);
        // The remainder test gives 0 for T0010, T0020 and so on up to T0990, which makes 99
        // inactive tickers. Several tests pick such tickers on purpose, since selecting and
        // locating must work on inactive records too.
        records.push_back(Record(name, ctStock, i % 10 != 0));
    }
    for (int i = 1; i <= 5; ++i) {
        std::snprintf(name, sizeof name, "M%03d", i);
        records.push_back(Record(name, ctMarket, 1));
    }
    for (const char* group : {"GRPA", "GRPB", "GRPC"}) records.push_back(Record(group, ctGroup, 1));
    records.push_back(Record("IBM", ctStock, 1));
    return records;
}

// Writes the records to the master table in the current directory, which the fixture has made the
// suite home. The table is local, so it is gone before the program under test opens the same
// files. A failed ASSERT leaves this helper but not the calling test, which then goes on with an
// incomplete table.
void WriteMaster(const std::vector<SymDesc>& records) {
    MasterList table(4, "master", "./");
    ASSERT_EQ(table.status, 0);
    // The record is taken by value because AddTicker wants a pointer to a record it may change.
    for (SymDesc r : records) ASSERT_TRUE(table.AddTicker(&r));
}

// Writes a user list from its parent and child links. The list's own name is the top parent, as in
// {"A", "GRPA"}, and a symbol may stand under several parents. With no links the list file still
// comes into being, which is what the selector tests need.
void WriteList(const char* name, const std::vector<std::pair<const char*, const char*>>& links) {
    UserList list(name, 4, GetProjectPath());
    ASSERT_EQ(list.status, NDX_OK);
    for (const auto& [parent, child] : links) ASSERT_TRUE(list.SetParentChild(parent, child, 1, 0));
}

// Reads one setting from the suite's profile. The default "(absent)" keeps a missing key apart
// from a key with an empty value: after a close, TkrFDate may be "" while Ticker may be gone
// altogether.
std::string Profile(const char* section, const char* key) {
    char value[256];
    GetPrivateProfileString(section, key, "(absent)", value, sizeof value, "tov32.ini");
    return value;
}

// Writes a setting for the program to read as it starts, so call it before Start().
void SetProfile(const char* section, const char* key, const char* value) {
    ASSERT_TRUE(WritePrivateProfileString(section, key, value, "tov32.ini"));
}

// Lists the key names of a section in the order in which they stand in the profile; comparing the
// result therefore checks the order of writing as well as the set of keys.
std::vector<std::string> Keys(const char* section) {
    char list[2048];
    GetPrivateProfileString(section, nullptr, "", list, sizeof list, "tov32.ini");
    std::vector<std::string> keys;
    // With a null key the call returns the names one after another, each ended by a NUL, with an
    // empty name at the end. For "Split", "View" the pointer moves 6 bytes to "View", then 5 bytes
    // to the empty name, and the loop stops.
    for (const char* key = list; *key; key += std::strlen(key) + 1) keys.emplace_back(key);
    return keys;
}

// Answers every input prompt that opens while it lives: notes its caption and
// text, then enters the next answer with OK, or cancels when none is left.
class PromptAnswers {
public:
    // The timer ticks inside the prompt's own event loop, so a test can run a command that blocks
    // on a prompt and still have it answered. The connection needs no context object: the timer is
    // a member and takes the connection with it.
    explicit PromptAnswers(std::vector<std::string> answers) : answers_(std::move(answers)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(5);
    }
    std::vector<std::string> shown;  // "caption: initial text"

private:
    // Runs at each tick and does nothing until a prompt is open. The text is noted before it is
    // replaced, so `shown` holds what the program offered and not what the test typed.
    void answer() {
        QWidget* dialog = lltest::FindTopLevel("CInputDlg");
        if (!dialog || dialog->property("answered").toBool()) return;
        // The dialog stays findable until the queued accept or reject has run, and another tick
        // may come before that. The mark keeps one prompt from using up two answers; a prompt that
        // opens again is a new dialog without the mark.
        dialog->setProperty("answered", true);
        auto* edit = dialog->findChild<QLineEdit*>(ll::ControlName(CInputDlg::IDC_INPUT));
        shown.push_back(dialog->windowTitle().toStdString() + ": " + edit->text().toStdString());
        if (next_ >= answers_.size()) {
            // Queued, so that the dialog closes from its event loop after this callback has
            // returned. Cancelling when the answers run out keeps a prompt that opens once too
            // often from hanging the test.
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
            return;
        }
        edit->setText(QString::fromStdString(answers_[next_++]));
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    }

    std::vector<std::string> answers_;
    std::size_t next_ = 0;
    // Declared last and so destroyed first: no tick can reach the answers after they are gone.
    QTimer timer_;
};

// Runs the whole program in a fresh suite home. A test writes its tables and settings first, calls
// Start(), then drives the frame through commands, keys or broadcasts and reads the panes, the
// profile and the headless message texts.
class FrameTest : public lltest::SuiteHomeTest {
protected:
    // The members are built before this body runs, so inHome_ has already set the current
    // directory when the market library is attached. Taking the headless messages here throws away
    // what an earlier test may have left.
    FrameTest() {
        AttachMarketLibrary();
        SetDialogHost(nullptr);
        TakeHeadlessMessages();
    }
    ~FrameTest() override {
        // app_ is declared before inHome_, so plain member destruction would drop inHome_ first.
        // The explicit reset ends the program while the directory it works in is still in place.
        app_.reset();
        SetDialogHost(nullptr);
    }

    // The standard database: the master list and lists A, B and C, with A shown.
    void WriteDatabase() {
        // Order matters only against Start(): the files and the List setting must be there when
        // the program reads them. IBM stands under three groups so that locating it has several
        // places to choose from, and T0001 to T0003 stand under one group each.
        WriteMaster(Database());
        WriteList("A", {{"A", "GRPA"},
                        {"A", "GRPB"},
                        {"A", "GRPC"},
                        {"GRPA", "IBM"},
                        {"GRPA", "T0001"},
                        {"GRPB", "IBM"},
                        {"GRPB", "T0002"},
                        {"GRPC", "IBM"},
                        {"GRPC", "T0003"}});
        WriteList("B", {{"B", "T0010"}, {"B", "T0011"}});
        WriteList("C", {{"C", "T0020"}});
        SetProfile("Dorvan", "List", "A");
    }

    // The program started as main() starts it, its boxes answered headless.
    CMainFrame& Start() {
        // Constructing the application puts the Qt dialog host in place, so the headless host is
        // set after it and before InitInstance, which may already ask something. processEvents
        // then lets posted start-up work run, such as the offer to rebuild a missing master list.
        app_ = std::make_unique<CDorvanApp>();
        SetDialogHost(nullptr);
        EXPECT_TRUE(app_->InitInstance());
        QCoreApplication::processEvents();
        return *app_->mainFrame();
    }

    CMainFrame& frame() { return *app_->mainFrame(); }
    CMasterList& master() { return frame().masterList(); }
    CHeirList& tree() { return frame().heirList(); }
    std::string CurrentTicker() {
        // The pane gives null when it has no current ticker, as with an empty master list; the
        // tests compare with "" instead.
        const char* t = master().GetCurrentTicker();
        return t ? t : "";
    }
    std::string TreeSymbol() {
        char symbol[12];
        tree().GetCurrentSymbol(symbol);
        return symbol;
    }
    std::vector<std::string> Selector() {
        std::vector<std::string> items;
        for (int i = 0; i < frame().selector().count(); ++i)
            items.push_back(frame().selector().itemText(i).toStdString());
        return items;
    }
    std::string TickerCount() {
        // The pane's label is found by its object name, which is the command id written as a
        // decimal number.
        return frame().statusBar()->findChild<QLabel*>(QString::number(ID_TICKER_COUNT_PANE))->text().toStdString();
    }
    // A broadcast from another process: the built tool posts it.
    void PostFromOutside(int kind, const char* text) {
        // A separate process must post the message, because the frame ignores broadcasts that come
        // from its own process. A null text leaves the argument out, which is a different message
        // from one with a text: TickerChanged repaints with a ticker and refills without one.
        std::vector<std::string> args{"post", std::to_string(kind)};
        if (text) args.emplace_back(text);
        ASSERT_EQ(lltest::runProgram("tovmsg", args), 0);
    }
    // Selects the rows first to last, both included, so (10, 22) gives 13 rows.
    void SelectRows(int first, int last) {
        QAbstractItemModel* model = master().model();
        master().selectionModel()->select(QItemSelection(model->index(first, 0), model->index(last, 0)),
                                          QItemSelectionModel::ClearAndSelect);
        // NoUpdate moves the current row without touching the selection made just before; a
        // selecting flag here would alter the range.
        master().selectionModel()->setCurrentIndex(model->index(first, 0), QItemSelectionModel::NoUpdate);
    }

    // Held by pointer so that a test can end the program and start it again within one home.
    std::unique_ptr<CDorvanApp> app_;

private:
    lltest::InDirectory inHome_{home()};
};

TEST_F(FrameTest, AnEmptyProfileGivesTheDefaultsAndCloseWritesExactlyTheSettings) {
    WriteMaster(Database());
    CMainFrame& f = Start();
    EXPECT_EQ(f.splitter().sizes().value(0), 150);
    // These are the numbers the profile holds in decimal below: 0xFE is stored as View=254 and
    // 0x0101 as Sort=257.
    EXPECT_EQ(master().GetColumns(), 0xFE);
    EXPECT_EQ(master().GetSortWord(), 0x0101);
    EXPECT_EQ(f.ListFont().family(), "Helv");
    EXPECT_EQ(f.ListFont().pointSize(), 6);
    EXPECT_EQ(f.ListFont().weight(), QFont::Normal);
    EXPECT_EQ(f.ShownList(), "");
    EXPECT_EQ(tree().count(), 0);
    EXPECT_EQ(CurrentTicker(), "GRPA");  // the first record in ticker order

    f.close();
    // The comparison is exact, so a new setting or a changed order of writing fails here. WINDOW
    // is not among the keys, since the placement is not written by close() but later, at
    // ExitInstance.
    EXPECT_EQ(Keys("Dorvan"),
              (std::vector<std::string>{"Split", "View", "Sort", "List", "Ticker", "TkrFDate", "RSIndex"}));
    EXPECT_EQ(Keys("Fonts"), (std::vector<std::string>{"Name", "Size", "Bold"}));
    const std::pair<const char*, const char*> dorvan[] = {{"Split", "150"},  {"View", "254"},    {"Sort", "257"},
                                                          {"List", ""},      {"Ticker", "GRPA"}, {"TkrFDate", ""},
                                                          {"RSIndex", "SPX"}};
    for (const auto& [key, value] : dorvan) EXPECT_EQ(Profile("Dorvan", key), value) << key;
    EXPECT_EQ(Profile("Fonts", "Name"), "Helv");
    EXPECT_EQ(Profile("Fonts", "Size"), "6");
    EXPECT_EQ(Profile("Fonts", "Bold"), "0");
}

TEST_F(FrameTest, SettingsAreReadBackAndTheTickerKeyGoesWithoutACurrentTicker) {
    // With no records there is no current ticker, although the profile names one.
    WriteMaster({});
    SetProfile("Dorvan", "Split", "220");
    SetProfile("Dorvan", "Ticker", "OLD");
    SetProfile("Dorvan", "TkrFDate", "01/02/24");
    SetProfile("Fonts", "Name", "Courier");
    SetProfile("Fonts", "Size", "9");
    SetProfile("Fonts", "Bold", "1");
    CMainFrame& f = Start();
    EXPECT_EQ(f.splitter().sizes().value(0), 220);
    EXPECT_EQ(f.ListFont().family(), "Courier");
    EXPECT_EQ(f.ListFont().pointSize(), 9);
    // The profile holds Bold as a flag, while the font carries a weight. Closing must write the
    // flag 1 back and not the weight 956, as the last check shows.
    EXPECT_EQ(f.ListFont().weight(), 956);
    EXPECT_EQ(master().GetDefaultFirstDate(), "01/02/24");

    // Moving the splitter while the program runs shows that close stores the present width, 300,
    // and not the 220 read at the start.
    f.splitter().setSizes({300, 400});
    f.close();
    // The key must be removed and not left as OLD or written empty: "(absent)" comes back only
    // when there is no such key.
    EXPECT_EQ(Profile("Dorvan", "Ticker"), "(absent)");
    EXPECT_EQ(Profile("Dorvan", "Split"), "300");
    EXPECT_EQ(Profile("Dorvan", "TkrFDate"), "01/02/24");
    EXPECT_EQ(Profile("Fonts", "Bold"), "1");
}

TEST_F(FrameTest, TheStatusBarCountsTheTickers) {
    const std::pair<int, const char*> cases[] = {{0, "No Tickers"}, {1, "1 Ticker"}, {2, "2 Tickers"}};
    for (const auto& [n, text] : cases) {
        // WriteMaster would otherwise meet the table of the pass before, so both files of the
        // table go first.
        std::filesystem::remove("master.adf");
        std::filesystem::remove("master.ndx");
        std::vector<SymDesc> records = Database();
        // Keeps the first n records: none, then T0001, then T0001 and T0002. The three cases are
        // the three wordings of the pane: none, singular and plural.
        records.resize(n);
        WriteMaster(records);
        Start();
        EXPECT_EQ(TickerCount(), text);
        // Without this the old program would still be alive when the next pass removes and
        // rewrites its master files.
        app_.reset();
    }
}

TEST_F(FrameTest, TheSelectorListsTheListFilesSortedAndRefillsOnDropDown) {
    WriteMaster(Database());
    WriteList("B", {});
    WriteList("A", {});
    lltest::writeFile(homeFile("x.txt"), "not a list");
    CMainFrame& f = Start();
    // The empty entry on top stands for no list shown, which is the state at the start; x.txt is
    // left out because it is not a list file.
    EXPECT_EQ(Selector(), (std::vector<std::string>{"", "A", "B"}));

    // Choosing an entry shows that list.
    f.selector().setFocus();
    // The selector starts on the empty entry, so one Down reaches A and the next reaches B. B has
    // no links, yet the tree shows B, the list's own symbol at its top.
    QTest::keyClick(&f.selector(), Qt::Key_Down);
    EXPECT_EQ(f.ShownList(), "A");
    QTest::keyClick(&f.selector(), Qt::Key_Down);
    EXPECT_EQ(f.ShownList(), "B");
    EXPECT_EQ(TreeSymbol(), "B");

    // Enter puts the shown name on top once; holding the key adds nothing.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&f.selector(), &press);
    // The last constructor argument marks this event as an auto-repeat, which is how a held key
    // arrives. If it were handled like the first press, B would stand on top twice.
    QApplication::sendEvent(&f.selector(), &held);
    EXPECT_EQ(Selector(), (std::vector<std::string>{"B", "", "A", "B"}));

    // The next drop-down reads the directory again and keeps the shown list.
    WriteList("AA", {});
    f.selector().showPopup();
    // The refill also drops the extra B that Enter had put on top, and AA sorts between A and B.
    EXPECT_EQ(Selector(), (std::vector<std::string>{"", "A", "AA", "B"}));
    EXPECT_EQ(f.selector().currentText(), "B");
    f.selector().hidePopup();
}

TEST_F(FrameTest, BroadcastsOfAnotherProgramReachThePanes) {
    WriteDatabase();
    CMainFrame& f = Start();

    // 5 SelectTickers: each symbol selected.
    PostFromOutside(SelectTickers, "T0010;T0020;IBM");
    // The answer comes in the pane's order and not in the order posted, so IBM is first here.
    // T0010 and T0020 are inactive records and are selected all the same.
    ASSERT_TRUE(WaitFor([&] { return master().GetSelectedTickers(0, 100) == "IBM;T0010;T0020"; }))
        << master().GetSelectedTickers(0, 100);

    // 1 ChartTickers: located in both panes.
    PostFromOutside(ChartTickers, "IBM");
    ASSERT_TRUE(WaitFor([&] { return CurrentTicker() == "IBM" && TreeSymbol() == "IBM"; }));

    // 2 ListChanged: only the shown list's exact name reloads the tree.
    {
        // The inner block closes the list before the message goes out, so the program finds the
        // finished file when it reloads.
        UserList list("A", 2, GetProjectPath());
        ASSERT_TRUE(list.SetParentChild("A", "NEWGRP", 1, 0));
    }
    const int before = tree().count();
    // Three near misses: another case of the letter, the name with its extension, and another
    // list. None of them may reload the tree, though the file of list A has in fact changed.
    for (const char* other : {"a", "A.lis", "B"}) PostFromOutside(ListChanged, other);
    // The condition never holds, so this is a plain wait of 300 ms in which the messages can
    // arrive. There is no change to wait for when the point is that nothing happens.
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(tree().count(), before);
    PostFromOutside(ListChanged, "A");
    ASSERT_TRUE(WaitFor([&] { return tree().FindItem("NEWGRP", 0) >= 0; }));
    EXPECT_EQ(TreeSymbol(), "IBM");  // the symbol selected before

    // 4 ReloadMasterList: the table read again, at the same ticker.
    app_->OnIdle();  // between user actions the pane holds no table open
    {
        MasterList table(2, "master", "./");
        SymDesc added = Record("ZZZ", ctStock, 1);
        ASSERT_TRUE(table.AddTicker(&added));
    }
    // The record is already in the file, but the pane has not read it, so this is still the old
    // count; the reload must bring exactly one more.
    const int records = master().count();
    PostFromOutside(ReloadMasterList, nullptr);
    ASSERT_TRUE(WaitFor([&] { return master().count() == records + 1; }));
    EXPECT_EQ(CurrentTicker(), "IBM");

    // 0 TickerChanged with a text: a record changed in place, so the pane is
    // repainted and located, not filled again.
    app_->OnIdle();
    {
        MasterList table(2, "master", "./");
        SymDesc changed{};
        std::strcpy(changed.ticker, "T0005");
        // Only the ticker is set beforehand: FindTicker looks the record up by it and fills in the
        // rest, so that UpdateTicker writes back a whole record with just the description changed.
        ASSERT_TRUE(table.FindTicker(&changed));
        std::strcpy(changed.description, "Renamed company");
        ASSERT_TRUE(table.UpdateTicker(&changed));
    }
    PostFromOutside(TickerChanged, "T0005");
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(master().count(), records + 1);
    EXPECT_EQ(CurrentTicker(), "IBM");

    // 0 TickerChanged without a text: the master files were rebuilt, so the
    // pane is filled again from the new table and finds the ticker in it.
    app_->OnIdle();
    // Removing the files relies on the OnIdle before it, after which the pane has no table open.
    std::filesystem::remove("master.adf");
    std::filesystem::remove("master.ndx");
    std::vector<SymDesc> rebuilt = Database();
    // Drops T0001 to T0400, which leaves 999 - 400 = 599 records. T0401 moves from record 401 to
    // record 1 and IBM moves down as well, so a record number remembered from the old table would
    // point at another ticker.
    rebuilt.erase(rebuilt.begin(), rebuilt.begin() + 400);  // other record numbers throughout
    WriteMaster(rebuilt);
    PostFromOutside(TickerChanged, nullptr);
    ASSERT_TRUE(WaitFor([&] { return master().count() == static_cast<int>(rebuilt.size()); }));
    EXPECT_EQ(CurrentTicker(), "IBM");
    EXPECT_EQ(TickerCount(), std::to_string(rebuilt.size()) + " Tickers");

    // The program's own posts are not for itself.
    PostTOVMessage(ChartTickers, "T0500");
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(CurrentTicker(), "IBM");
    (void)f;
}

TEST_F(FrameTest, ChartingThirteenTickersWarnsAndSendsTheFirstTwelve) {
    WriteDatabase();
    CMainFrame& f = Start();
    std::vector<std::string> charted;
    // The listener notes the texts of the ChartTickers broadcasts and skips the other kinds. It is
    // added before the command runs so that the broadcast cannot be missed.
    app_->base().messages().addListener([&](unsigned kind, intptr_t handle) {
        char text[128];
        GetMessageData(handle, text, sizeof text);
        if (kind == ChartTickers) charted.emplace_back(text);
    });
    // Chart starts its program from this directory, so the tests' own charting program runs; the
    // variable is removed at the end for the tests that follow.
    setenv("TOV_PROGRAM_DIR", LL_STANDIN_DIR, 1);
    SelectRows(10, 22);
    // Taken before the command, as the expected text: the first 12 of the 13 selected tickers in
    // pane order. Twelve names need 11 separators and no trailing one, which the checks below
    // count.
    const std::string firstTwelve = master().GetSelectedTickers(0, 12);

    f.RunCommand(ID_CHART);
    const std::vector<std::string> shown = HeadlessTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("limited to a maximum of 12 highlighted tickers"), std::string::npos) << shown[0];
    ASSERT_TRUE(WaitFor([&] { return !charted.empty(); }));
    EXPECT_EQ(charted[0], firstTwelve);
    EXPECT_EQ(std::count(charted[0].begin(), charted[0].end(), ';'), 11);
    EXPECT_NE(charted[0].back(), ';');
    WinApp* chart = GetAppObject("mirtal32");
    ASSERT_NE(chart, nullptr);
    const pid_t pid = static_cast<pid_t>(chart->processId);
    kill(pid, SIGKILL);
    // Signal 0 only asks whether the process exists. A killed child still counts as existing until
    // its parent has collected it, so the wait ends only when the program has also reaped the
    // process.
    EXPECT_TRUE(WaitFor([pid] { return kill(pid, 0) != 0; }));
    unsetenv("TOV_PROGRAM_DIR");
}

TEST_F(FrameTest, TypingALetterInEitherPaneSearchesForTheTicker) {
    WriteDatabase();
    CMainFrame& f = Start();
    for (QWidget* pane : {static_cast<QWidget*>(&tree()), static_cast<QWidget*>(&master())}) {
        // One set of answers for each pane, so `shown` holds just the prompt that this pane
        // opened. The key click returns after the prompt has closed, and the result can be checked
        // at once.
        PromptAnswers answers({"IBM"});
        QTest::keyClick(pane, Qt::Key_I);
        ASSERT_EQ(answers.shown, (std::vector<std::string>{"Search: I"}));
        EXPECT_EQ(CurrentTicker(), "IBM");
        EXPECT_EQ(TreeSymbol(), "IBM");
        // Moves the master list away from IBM, so that the second pass has to find it again and
        // cannot pass on what the first one left.
        master().Locate("T0100", 1, 0);
    }
    // Only letters and digits open the prompt.
    EXPECT_EQ(f.OnCharToItem(&master(), '-'), -1);
    EXPECT_EQ(f.OnCharToItem(&master(), ' '), -1);
    // A text with a blank is refused and the prompt opens again with it.
    PromptAnswers answers({"T0 1", "T0200"});
    EXPECT_EQ(f.OnCharToItem(&master(), 't'), -2);
    EXPECT_EQ(answers.shown, (std::vector<std::string>{"Search: T", "Search: T0 1"}));
    EXPECT_EQ(CurrentTicker(), "T0200");
}

TEST_F(FrameTest, TheRulesDisableCommandsOnAnEmptyMasterListAndDuringATask) {
    WriteMaster({});
    // T0001 is in the list but not in the master table, so the tree has content while the master
    // pane is empty. That separates the rules about tickers from those about the tree.
    WriteList("A", {{"A", "T0001"}});
    SetProfile("Dorvan", "List", "A");
    CMainFrame& f = Start();
    f.UpdateCommands();
    auto enabled = [&](int id) { return f.action(id)->isEnabled(); };
    for (int id : {ID_LIST_NEW, ID_LIST_DELETE, ID_LIST_LOCATE_IN_MASTER, ID_LIST_INSERT, ID_LIST_REMOVE,
                   ID_TICKER_LOCATE_IN_LIST, ID_CHART, ID_NEWS, ID_COMPUTE_GROUPS})
        EXPECT_FALSE(enabled(id)) << id;
    for (int id : {ID_TICKER_NEW, ID_TICKER_EDIT, ID_REBUILD_MASTER, ID_LIST_SELECT, ID_COHORTA, ID_QUICK_LAUNCH,
                   ID_APP_EXIT, ID_APP_ABOUT, ID_TECH_SUPPORT, ID_DELETE_KEY, ID_PREFERENCES})
        EXPECT_TRUE(enabled(id)) << id;
    for (int id : {ID_TICKER_DELETE, ID_TICKER_RENAME, ID_LIST_RENAME, ID_MARKET_BREADTH, ID_HELP_INDEX})
        EXPECT_FALSE(enabled(id)) << id;
    // A null action means that the frame has no such command at all, which is more than a disabled
    // one.
    for (int id : {ID_MERGE_DATABASES, ID_CONFIGURE_PATHS, ID_EXPORT_DATABASES, ID_CONFIGURE_FUNDAMENTALS,
                   ID_START_COMMUNICATIONS, ID_SYSTEM_MESSAGES, ID_COMPANY_PROFILES})
        EXPECT_EQ(f.action(id), nullptr) << id;

    int cancel = 0;
    // The frame keeps the address of the task's cancel flag and sets it when the user agrees to
    // quit, so the variable must live until SetTaskRunning(0). No UpdateCommands follows:
    // SetTaskRunning has to refresh the commands and the panes itself.
    f.SetTaskRunning(1, &cancel);
    for (int id : {ID_TICKER_NEW, ID_REBUILD_MASTER, ID_LIST_SELECT, ID_APP_EXIT, ID_APP_ABOUT})
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_FALSE(master().isEnabled());
    EXPECT_FALSE(tree().isEnabled());
    EXPECT_FALSE(f.toolBar().isEnabled());

    // Closing now only asks the task to stop, once the user agrees.
    ScriptMessageBoxAnswers({IDNO, IDYES});
    f.close();
    EXPECT_EQ(cancel, 0);
    f.close();
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(app_->m_bQuitAtIdle, 1);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(HeadlessTexts(),
              (std::vector<std::string>(2, "The Ledgerline is running a task.\nAre you sure you want to quit?")));
    EXPECT_EQ(Profile("Dorvan", "Split"), "(absent)");  // the settings were not written

    f.SetTaskRunning(0);
    // Cleared by hand, as the task here is not a real one and the quit asked for above would
    // otherwise stay pending.
    app_->m_bQuitAtIdle = 0;
    EXPECT_TRUE(enabled(ID_TICKER_NEW));
    EXPECT_TRUE(master().isEnabled());
}

TEST_F(FrameTest, ExpandAndContractFollowTheTreeSelection) {
    WriteDatabase();
    CMainFrame& f = Start();
    tree().selectIndex(tree().FindItem("GRPA", 0));
    // The actions show the state at the last update, so it is called after each change of the
    // selection or the level and before the actions are read.
    f.UpdateCommands();
    EXPECT_TRUE(f.action(ID_LIST_EXPAND)->isEnabled());
    EXPECT_FALSE(f.action(ID_LIST_CONTRACT)->isEnabled());
    f.RunCommand(ID_LIST_EXPAND);
    f.UpdateCommands();
    EXPECT_FALSE(f.action(ID_LIST_EXPAND)->isEnabled());
    EXPECT_TRUE(f.action(ID_LIST_CONTRACT)->isEnabled());
    EXPECT_GE(tree().FindItem("IBM", 0), 0);
}

// Keypad + and - open and close the tree's level from either pane, whether
// Qt's shortcut map takes them (QTest's path) or hands them on as plain key
// presses (as it does on X11); + and - of the main keyboard do neither.
TEST_F(FrameTest, TheKeypadKeysExpandAndContractTheLevel) {
    WriteDatabase();
    CMainFrame& f = Start();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const int grpa = tree().FindItem("GRPA", 0);
    // Reads the flag from the tree at each call, so the same check serves after every key. The row
    // number of GRPA stays good because the rows that open lie below it.
    auto expanded = [&] { return (tree().node(grpa).flags & HEIR_EXPANDED) != 0; };
    // Sends the event straight to the pane and so goes past the shortcut map, while
    // QTest::keyClick below goes through it. Each key must work by both ways and act once: if both
    // handled one press, the level would open and close again.
    auto press = [](QWidget* pane, Qt::Key key, Qt::KeyboardModifiers modifiers, const char* text) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QString::fromLatin1(text));
        QApplication::sendEvent(pane, &event);
    };
    tree().selectIndex(grpa);
    for (QWidget* pane : {static_cast<QWidget*>(&tree()), static_cast<QWidget*>(&master())}) {
        pane->setFocus();
        press(pane, Qt::Key_Plus, Qt::KeypadModifier, "+");
        EXPECT_TRUE(expanded()) << pane->objectName().toStdString();
        press(pane, Qt::Key_Minus, Qt::KeypadModifier, "-");
        EXPECT_FALSE(expanded()) << pane->objectName().toStdString();
        QTest::keyClick(pane, Qt::Key_Plus, Qt::KeypadModifier);
        EXPECT_TRUE(expanded()) << pane->objectName().toStdString();
        QTest::keyClick(pane, Qt::Key_Minus, Qt::KeypadModifier);
        EXPECT_FALSE(expanded()) << pane->objectName().toStdString();
    }
    tree().setFocus();
    QTest::keyClick(&tree(), Qt::Key_Plus);
    EXPECT_FALSE(expanded());
    // Opened by other means, so that the main keyboard's minus has something it could wrongly
    // close; the level must still be open afterwards.
    tree().Toggle(grpa);
    QTest::keyClick(&tree(), Qt::Key_Minus);
    EXPECT_TRUE(expanded());
    EXPECT_TRUE(HeadlessTexts().empty());
}

TEST_F(FrameTest, TheDeleteKeyActsOnThePaneWithTheFocus) {
    WriteDatabase();
    CMainFrame& f = Start();
    // Both questions are refused, so the list and the group survive and only the wording is
    // tested. Row 0 is the list itself and brings the question about the whole list; another row
    // brings the one about the symbol and what lies under it.
    ScriptMessageBoxAnswers({IDNO, IDNO});
    tree().setFocus();
    tree().selectIndex(0);  // the list's top symbol
    f.RunCommand(ID_DELETE_KEY);
    tree().selectIndex(tree().FindItem("GRPB", 0));
    f.RunCommand(ID_DELETE_KEY);
    EXPECT_EQ(HeadlessTexts(),
              (std::vector<std::string>{"Delete List A?", "Remove GRPB and all its underlying\nsymbols from list A?"}));
    EXPECT_TRUE(std::filesystem::exists("A.lis"));
    master().setFocus();
    bool asked = false;
    // Set up before the command, because RunCommand does not return until the dialog has closed.
    // `asked` shows that the dialog really came up.
    lltest::WhenShown("CDeleteTickersDlg", [&](QWidget* dialog) {
        asked = true;
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    f.RunCommand(ID_DELETE_KEY);  // the master list's Del deletes tickers
    EXPECT_TRUE(asked);
    EXPECT_TRUE(HeadlessTexts().empty());
}

TEST_F(FrameTest, LocatingReportsASymbolTheOtherPaneLacks) {
    WriteDatabase();
    CMainFrame& f = Start();
    // T0500 is in the master table but not in list A; the list symbol A is the opposite case, in
    // the tree but not in the master table. One headless check reads both messages.
    master().Locate("T0500", 1, 0);
    f.RunCommand(ID_TICKER_LOCATE_IN_LIST);
    tree().selectIndex(0);
    f.RunCommand(ID_LIST_LOCATE_IN_MASTER);
    EXPECT_EQ(HeadlessTexts(),
              (std::vector<std::string>{"T0500 is not in List A!", "A is not in your Master Ticker List!"}));
    master().Locate("IBM", 1, 0);
    f.RunCommand(ID_TICKER_LOCATE_IN_LIST);
    EXPECT_EQ(TreeSymbol(), "IBM");
    EXPECT_TRUE(HeadlessTexts().empty());
}

TEST_F(FrameTest, NewListRefusesBadNamesAndShowsTheNewList) {
    WriteDatabase();
    // GetTicker hands over an object that the caller owns. Deleting it at once leaves only the
    // data file, which is what makes REAL a ticker in the name check.
    delete GetTicker("REAL", TICKER_CREATE, ctStock);  // a ticker with its data file
    CMainFrame& f = Start();
    std::vector<std::string> posted;
    app_->base().messages().addListener([&](unsigned kind, intptr_t handle) {
        char text[128];
        GetMessageData(handle, text, sizeof text);
        if (kind == ListChanged) posted.emplace_back(text);
    });
    const std::string listA = lltest::readFile("A.lis");
    // One answer for each prompt. The second prompt opens with the refused X/Y, the third with
    // A.LIS in capitals, the fourth is empty after REAL, and the fifth offers NEW L for
    // correction; NEWL is then accepted and ends the loop.
    PromptAnswers answers({"X/Y", "A.lis", "REAL", "NEW L", "NEWL"});
    f.RunCommand(ID_LIST_NEW);
    EXPECT_EQ(answers.shown,
              (std::vector<std::string>{"Create New List: ", "Create New List: X/Y", "Create New List: A.LIS",
                                        "Create New List: ", "Create New List: NEW L"}));
    const std::vector<std::string> shown = HeadlessTexts();
    // ASSERT and not EXPECT, because the lines below index the first four messages.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0], "Error - A list name must not contain . / \\ : * or ?!");
    EXPECT_EQ(shown[1], "Error - A list name must not contain . / \\ : * or ?!");
    EXPECT_EQ(shown[2], "Error - REAL is a ticker!\nChoose another name.");
    EXPECT_NE(shown[3].find("must not contain a space"), std::string::npos);
    EXPECT_EQ(lltest::readFile("A.lis"), listA);  // a list name with its extension creates nothing
    EXPECT_TRUE(std::filesystem::exists("NEWL.lis"));
    // Had X/Y been used as a path, a directory X could have been left behind.
    EXPECT_FALSE(std::filesystem::exists("X"));
    EXPECT_EQ(f.ShownList(), "NEWL");
    EXPECT_EQ(TreeSymbol(), "NEWL");
    EXPECT_EQ(f.selector().currentText(), "NEWL");
    ASSERT_TRUE(WaitFor([&] { return !posted.empty(); }));
    EXPECT_EQ(posted[0], "NEWL");
}

TEST_F(FrameTest, DeleteListRemovesTheFileAndEmptiesTheTree) {
    WriteDatabase();
    CMainFrame& f = Start();
    ScriptMessageBoxAnswers({IDYES});
    tree().selectIndex(0);
    f.RunCommand(ID_LIST_DELETE);
    EXPECT_EQ(HeadlessTexts(), (std::vector<std::string>{"Delete List A?"}));
    EXPECT_FALSE(std::filesystem::exists("A.lis"));
    EXPECT_EQ(f.ShownList(), "");
    EXPECT_EQ(tree().count(), 0);
    EXPECT_EQ(Selector(), (std::vector<std::string>{"", "B", "C"}));
}

TEST_F(FrameTest, RemoveTickerRefusesTheListSymbolAndRemovesAnyOther) {
    WriteDatabase();
    CMainFrame& f = Start();
    tree().selectIndex(0);
    // The list symbol is refused outright with one message and no question, so no answer is
    // scripted until the second removal.
    f.RunCommand(ID_LIST_REMOVE);
    EXPECT_EQ(HeadlessTexts(), (std::vector<std::string>{
                                   "The symbol you tried to remove, A, is actually the list symbol.  If you wish to "
                                   "delete the entire list use the Delete List function"}));
    ScriptMessageBoxAnswers({IDYES});
    tree().selectIndex(tree().FindItem("GRPC", 0));
    f.RunCommand(ID_LIST_REMOVE);
    EXPECT_EQ(HeadlessTexts(), (std::vector<std::string>{"Remove GRPC and all its underlying\nsymbols from list A?"}));
    EXPECT_LT(tree().FindItem("GRPC", 0), 0);
    // Opens the file again to see that the link is gone from the list on disk and not just from
    // the tree's rows.
    UserList list("A", 1, GetProjectPath());
    NODEKEEPER link{};
    EXPECT_FALSE(list.FindSymbol("GRPC", link));
}

TEST_F(FrameTest, NewTickerCreatesTheTickerOrRegistersItsFile) {
    WriteDatabase();
    CMainFrame& f = Start();
    master().SetDefaultFirstDate("01/02/24");
    // Ticker Maintenance follows New Ticker, for a new symbol and for a file
    // found on disk alike; OK saves what it shows.
    auto answer = [](const char* symbol) {
        lltest::WhenShown("CNewTickerDlg", [symbol](QWidget* dialog) {
            dialog->findChild<QLineEdit*>(ll::ControlName(CNewTickerDlg::IDC_SYMBOL))->setText(symbol);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        lltest::WhenShown("CTickerMaintDlg", [](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("1319")->clear();  // this database has no RS index
            QMetaObject::invokeMethod(dialog->findChild<QAbstractButton*>("1068"), "click", Qt::QueuedConnection);
        });
    };
    answer("NEWCO");
    f.RunCommand(ID_TICKER_NEW);
    EXPECT_EQ(CurrentTicker(), "NEWCO");
    {
        // Opened with an undefined type, so the class comes from the file and the check on ctStock
        // says something.
        std::unique_ptr<Ticker> made(GetTicker("NEWCO", TICKER_READ, ctUndefined));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->isA(), ctStock);
        EXPECT_EQ(made->GetFirstData(), str2bdate("01/02/24"));
    }
    // Its master record gone, the data file on disk is registered again.
    app_->OnIdle();
    {
        MasterList table(2, "master", "./");
        // Takes away the master record and leaves the data file alone, which is the state in which
        // New Ticker must register the existing file.
        SymDesc gone = Record("NEWCO", ctStock, 1);
        ASSERT_TRUE(table.DelTicker(&gone));
    }
    // Moves the current ticker away from NEWCO, so that the last check can only hold if the
    // command has put it back.
    master().Locate("T0001", 1, 0);
    app_->OnIdle();
    answer("NEWCO");
    f.RunCommand(ID_TICKER_NEW);
    EXPECT_EQ(CurrentTicker(), "NEWCO");
    EXPECT_TRUE(HeadlessTexts().empty());
}

// Ins, the symbol typed, the type clicked, Enter: whatever the default first
// date, the new ticker stands in the master list (and its count) with its
// class, the directory of its class and no data yet.
TEST_F(FrameTest, NewTickerRegistersTheCreatedTickerInTheMasterList) {
    WriteDatabase();
    CMainFrame& f = Start();
    // One way of filling in the dialog, with the class and the first date expected from it.
    struct Case {
        const char* typed;
        int radio;
        ClassType type;
        const char* firstDate;  // the default first date ([Dorvan] TkrFDate)
    };
    const Case cases[] = {
        {"news1", CNewTickerDlg::IDC_STOCK, ctStock, ""},
        {"grp1", CNewTickerDlg::IDC_GROUP, ctGroup, ""},
        {"news2", CNewTickerDlg::IDC_STOCK, ctStock, "01/02/24"},
    };
    // Starts at 999 and goes up by one for each case, so the pane must read 1002 Tickers after the
    // last.
    long count = static_cast<long>(Database().size());
    for (const Case& c : cases) {
        master().SetDefaultFirstDate(c.firstDate);
        f.activateWindow();  // back from the last dialog
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        // The symbols are typed in small letters and must be stored in capitals, as NEWS1 for
        // news1.
        const std::string symbol = QString(c.typed).toUpper().toStdString();
        lltest::WhenShown("CNewTickerDlg", [&](QWidget* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(ll::ControlName(CNewTickerDlg::IDC_SYMBOL));
            QTest::keyClicks(edit, c.typed);
            auto* type = dialog->findChild<QAbstractButton*>(ll::ControlName(c.radio));
            QTest::mouseClick(type, Qt::LeftButton, {}, QPoint(6, type->height() / 2));
            // Return goes to the edit control, as a user would press it, and must reach the
            // dialog's OK button from there.
            QTest::keyClick(edit, Qt::Key_Return);
        });
        lltest::WhenShown("CTickerMaintDlg", [](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("1319")->clear();  // this database has no RS index
            QMetaObject::invokeMethod(dialog->findChild<QAbstractButton*>("1068"), "click", Qt::QueuedConnection);
        });
        QTest::keyClick(&master(), Qt::Key_Insert);
        ++count;
        EXPECT_EQ(TickerCount(), std::to_string(count) + " Tickers") << symbol;
        EXPECT_EQ(CurrentTicker(), symbol);
        app_->OnIdle();

        // The OnIdle before this lets the pane give up its table. This one is opened for each case
        // and is gone at the end of the pass, before the next ticker is written.
        MasterList table(1, "master", "./");
        SymDesc record{};
        std::snprintf(record.ticker, sizeof record.ticker, "%s", symbol.c_str());
        ASSERT_TRUE(table.FindTicker(&record)) << symbol;
        // Without a default first date the ticker starts 24 months before today; otherwise it
        // starts at the given date.
        const short first = *c.firstDate ? str2bdate(c.firstDate) : DateNMonthsBack(GetDosDate(), 24);
        EXPECT_EQ(record.classType, c.type) << symbol;
        EXPECT_STREQ(record.path, DefaultClassDirectory(c.type)) << symbol;
        EXPECT_EQ(record.FirstDate, first) << symbol;
        // One day before the first date is how an empty range is stored: a FirstDate of 100 would
        // go with a LastData of 99.
        EXPECT_EQ(record.LastData, first - 1) << symbol;
        EXPECT_EQ(record.active, 1) << symbol;
    }
    EXPECT_TRUE(HeadlessTexts().empty());
}

// No table is written here. Yes to the offer must leave a new master table that the pane has open,
// with the rebuild task finished by the time Start() returns.
TEST_F(FrameTest, AMissingMasterListIsOfferedForRebuilding) {
    ScriptMessageBoxAnswers({IDYES});
    CMainFrame& f = Start();  // the offer is posted, and answered at once
    EXPECT_TRUE(std::filesystem::exists("master.adf"));
    EXPECT_TRUE(master().Opened());
    EXPECT_EQ(HeadlessTexts(), (std::vector<std::string>{"No Master Ticker List Found.\nRebuild Master Ticker List?"}));
    EXPECT_FALSE(f.IsTaskRunning());
}

TEST_F(FrameTest, IdleKeepsTheFocusInAPane) {
    WriteDatabase();
    CMainFrame& f = Start();
    f.activateWindow();
    // The selector is neither of the two panes, so idle time must move the focus on; here it goes
    // to the tree.
    f.selector().setFocus();
    app_->OnIdle();
    EXPECT_EQ(f.focusWidget(), &tree());
}

// The tree has the focus; a menu opened by its title and closed with Escape
// leaves the bar lit, and Escape again leaves the bar: the idle time between
// moves nothing, so Del then asks to delete the list, as the tree's Del does.
TEST_F(FrameTest, AMenuClosedWithEscapeGivesTheFocusBackToThePaneThatHadIt) {
    WriteDatabase();
    CMainFrame& f = Start();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    tree().setFocus();
    tree().selectIndex(0);
    QMenuBar* bar = f.menuBar();
    QAction* list = nullptr;
    // Menus are found by their title including the mnemonic mark, so a renamed title stops the
    // test at the ASSERT below.
    for (QAction* a : bar->actions())
        if (a->text() == "&List") list = a;
    ASSERT_NE(list, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(list).center());
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    app_->OnIdle();  // a pop-up's own loop: not idle time
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    app_->OnIdle();
    // The bar is still lit at this point. If idle time moved the focus now, the pane that had it
    // before would be forgotten and Del would act on the wrong one.
    EXPECT_NE(f.focusWidget(), &master());
    // Keys go to whichever widget holds the focus, as they would from a real keyboard, and not to
    // a widget the test has picked.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    app_->OnIdle();
    EXPECT_EQ(f.focusWidget(), &tree());

    ScriptMessageBoxAnswers({IDNO});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(HeadlessTexts(), (std::vector<std::string>{"Delete List A?"}));
}

// Del on the list's own symbol asks "Delete List A?", a message far shorter
// than the program's caption: the box is still wide enough for the caption
// in a bold title font and the window manager's icon and buttons.
TEST_F(FrameTest, AShortQuestionsBoxKeepsItsCaptionWhole) {
    WriteDatabase();
    CMainFrame& f = Start();
    // Must come after Start(), which sets the headless host; a real box is needed to measure it.
    InstallQtDialogHost();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    tree().setFocus();
    tree().selectIndex(0);
    int width = 0, needed = 0;
    std::string text;
    lltest::WhenShown("messagebox", [&](QWidget* shown) {
        auto* box = static_cast<QMessageBox*>(shown);
        text = box->text().toStdString();
        QFont bold = box->font();
        bold.setBold(true);
        // The caption's width in bold, plus 100 pixels for the icon and buttons of the title bar.
        // Both widths are taken while the box is open, as it is gone after the click.
        needed = QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 100;
        width = box->width();
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    QTest::keyClick(&tree(), Qt::Key_Delete);
    // Back to the headless host before the checks, so that nothing later in the test can open a
    // real box.
    SetDialogHost(nullptr);
    EXPECT_EQ(text, "Delete List A?");
    EXPECT_GE(width, needed);
    EXPECT_TRUE(std::filesystem::exists("A.lis"));
}

// There is no help file: the Help button of every dialog is disabled, as
// the Help commands are.
TEST_F(FrameTest, EveryDialogsHelpButtonIsDisabled) {
    WriteDatabase();
    CMainFrame& f = Start();
    std::vector<std::string> seen;
    // The name is copied into the hook because `look` returns before the dialog opens. A dialog
    // enters `seen` only if it has a Help button and that button is disabled; a missing button
    // would therefore fail the last check too.
    auto look = [&](const char* dialogName) {
        lltest::WhenShown(dialogName, [&seen, dialogName](QWidget* dialog) {
            auto* help = dialog->findChild<QAbstractButton*>("57670");
            if (help && !help->isEnabled()) seen.emplace_back(dialogName);
            // A click on the disabled button must do nothing; the dialog is then cancelled so that
            // the blocked command can return.
            if (help) QTest::mouseClick(help, Qt::LeftButton);
            static_cast<QDialog*>(dialog)->reject();
        });
    };
    look("CNewTickerDlg");
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&master(), Qt::Key_Insert);
    look("CInputDlg");
    QTest::mouseClick(f.toolBar().widgetForAction(f.action(ID_LIST_NEW)), Qt::LeftButton);
    look("CComputeGroupsDlg");
    f.RunCommand(ID_COMPUTE_GROUPS);
    EXPECT_EQ(seen, (std::vector<std::string>{"CNewTickerDlg", "CInputDlg", "CComputeGroupsDlg"}));
}

// Programs of the suite that are not installed start nothing and show
// nothing; each command's try names its program in the system-messages log.
TEST_F(FrameTest, AProgramThatCannotBeStartedIsNamedInTheLog) {
    WriteDatabase();
    CMainFrame& f = Start();
    const std::string none = homeFile("noprograms");
    std::filesystem::create_directories(none);
    setenv("TOV_PROGRAM_DIR", none.c_str(), 1);
    // News and Chart need tickers to work on. Two rows stay well under Chart's limit of 12, so no
    // warning gets in the way.
    SelectRows(10, 11);
    for (int id : {ID_QUICK_LAUNCH, ID_NEWS, ID_COHORTA, ID_CHART})
        QTest::mouseClick(f.toolBar().widgetForAction(f.action(id)), Qt::LeftButton);
    unsetenv("TOV_PROGRAM_DIR");
    EXPECT_TRUE(HeadlessTexts().empty());
    std::vector<std::string> named;
    std::istringstream log(lltest::readFile(TOV_LogPath()));
    for (std::string line; std::getline(log, line);) {
        const std::string::size_type at = line.find("Unable to start ");
        // "Unable to start " is 16 characters long, and a trailing carriage return is dropped.
        // With the phrase at 0 and quilla32.exe after it, the last character is at 27, and 27 - 0
        // - 15 gives the 12 characters of the name.
        if (at != std::string::npos) named.push_back(line.substr(at + 16, line.find_last_not_of('\r') - at - 15));
    }
    EXPECT_EQ(named, (std::vector<std::string>{"kestra32.exe", "porlen32", "quilla32.exe", "mirtal32.exe"}));
}

// A stored placement and whether the window must open maximised with it. The five numbers are the
// show command, left, right, top and bottom, so 1,10,410,20,320 is a window of 400 by 300. The
// cases after it have no width, no height, or neither.
struct PlacementCase {
    const char* window;  // null: no WINDOW key
    bool maximised;
};

TEST_F(FrameTest, TheSavedPlacementOpensTheWindowAndAPlacementWithoutSizeOpensMaximised) {
    WriteMaster(Database());
    const PlacementCase cases[] = {{nullptr, true},
                                   {"1,10,410,20,320", false},
                                   {"1,10,10,20,320", true},
                                   {"1,10,410,20,20", true},
                                   {"1,0,0,0,0", true}};
    for (const PlacementCase& c : cases) {
        // A null value removes the key, which is how the first case gets a profile without a
        // placement.
        WritePrivateProfileString("Dorvan", "WINDOW", c.window, "tov32.ini");
        CMainFrame& f = Start();
        EXPECT_EQ(f.isMaximized(), c.maximised) << (c.window ? c.window : "none");
        if (!c.maximised) {
            EXPECT_EQ(f.size(), QSize(400, 300));
        }
        app_.reset();
    }
    // A placement of zeros stays unwritten when the program ends without
    // storing another.
    WritePrivateProfileString("Dorvan", "WINDOW", "3,0,0,0,0", "tov32.ini");
    Start();
    // The program ends without a close here, so the window has stored nothing and the zeros must
    // stand as they were.
    app_->ExitInstance();
    EXPECT_EQ(Profile("Dorvan", "WINDOW"), "3,0,0,0,0");
    // A normal close stores the window's own placement.
    WritePrivateProfileString("Dorvan", "WINDOW", "1,10,410,20,320", "tov32.ini");
    Start().close();
    app_->ExitInstance();
    EXPECT_EQ(Profile("Dorvan", "WINDOW"), "1,10,410,20,320");
}

// Without a saved placement the window opens maximised: the start-up prompt
// is centred on the window as it shows, and the first exit stores a normal
// rectangle that Restore can use, not the size the window had before it was
// ever shown.
TEST_F(FrameTest, AWindowOpenedMaximisedKeepsAUsableNormalRectangle) {
    // Built directly and not through Start(), which would set the headless host: the test needs
    // the real message box to see where it stands.
    app_ = std::make_unique<CDorvanApp>();  // no master list: the rebuild is offered
    QPoint boxCentre;
    QRect visible;
    lltest::WhenShown("messagebox", [&](QWidget* shown) {
        auto* box = static_cast<QMessageBox*>(shown);
        boxCentre = box->frameGeometry().center();
        visible = frame().frameGeometry();
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    ASSERT_TRUE(app_->InitInstance());
    ASSERT_TRUE(WaitFor([&] { return !visible.isNull(); }));
    EXPECT_TRUE(frame().isMaximized());
    // The middle third of the window in both directions. For a window 900 wide at 0 this spans 300
    // to 599, which leaves room for frames and rounding but not for a box centred on some other
    // rectangle.
    const QRect middle(visible.left() + visible.width() / 3, visible.top() + visible.height() / 3, visible.width() / 3,
                       visible.height() / 3);
    EXPECT_TRUE(middle.contains(boxCentre)) << boxCentre.x() << "," << boxCentre.y();

    frame().close();
    app_->ExitInstance();
    // Read after ExitInstance, which is when the placement is written. The show command 3 means
    // maximised, and the rectangle beside it is the one for Restore.
    const WindowPlacement stored = ParseWindowPlacement(Profile("Dorvan", "WINDOW"));
    const QRect screen = frame().screen()->availableGeometry();
    EXPECT_EQ(stored.showCmd, 3);
    EXPECT_GE(stored.right - stored.left, screen.width() / 2);
    EXPECT_GE(stored.bottom - stored.top, screen.height() / 2);
    // The stored right and bottom lie one past the window, while the corner point of a QRect
    // belongs to it, hence the - 1: a window from 10 to 410 covers the points 10 to 409.
    EXPECT_TRUE(screen.contains(QRect(QPoint(stored.left, stored.top), QPoint(stored.right - 1, stored.bottom - 1))));
}

TEST_F(FrameTest, TheWindowIsDrawnWithBothPanesFilled) {
    WriteDatabase();
    SetProfile("Fonts", "Size", "9");
    SetProfile("Dorvan", "Ticker", "IBM");
    SetProfile("Dorvan", "WINDOW", "1,0,760,0,480");
    CMainFrame& f = Start();
    // Opens a group other than the current ticker's row, so that the picture has rows of two
    // levels in the tree beside the filled master list.
    tree().selectIndex(tree().FindItem("GRPB", 0));
    f.RunCommand(ID_LIST_EXPAND);
    QCoreApplication::processEvents();
    const QImage image = f.grab().toImage();
    QDir().mkpath(LL_ARTEFACT_DIR);
    const QString file = QString(LL_ARTEFACT_DIR) + "/dorvan32.png";
    ASSERT_TRUE(image.save(file));
    // The size and the colours are a rough test that something was drawn: an empty window would
    // make a small file with few colours. Every third pixel in both directions is enough for that.
    EXPECT_GT(std::filesystem::file_size(file.toStdString()), 5000u);
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 8u);
}

}  // namespace
