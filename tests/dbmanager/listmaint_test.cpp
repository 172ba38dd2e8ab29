// The list maintenance commands of the database manager on real files:
// rename (every place that names the list, and each refusal changing no
// file), delete with computed markets, remove inactive members and rebuild
// every list.
#include "dbmanager/app.h"
#include "dbmanager/commandids.h"
#include "dbmanager/heirlist.h"
#include "dbmanager/mainframe.h"
#include "dbmanager/masterlist.h"
#include "dbmanager/prompts.h"
#include "market/attach.h"
#include "market/calendar.h"
#include "market/market.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/ticker.h"
#include "market/userlist.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/message.h"
#include "platform/winmsg/dialoghost.h"
#include "support/carvol32/appmanager.h"
#include "tests/support/headless.h"
#include "tests/support/testhome.h"
#include "tests/ui/qtapp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>

#include <signal.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using lltest::HeadlessTexts;
// Nothing here uses absolute list paths: file names such as "L1.lis" and the "./" of the master
// table depend on inHome_. As a member it is set up before the constructor body runs, so the
// master table is created in the test's own directory.
class ListMaintenance : public lltest::SuiteHomeTest {
protected:
    // A constructor returns nothing and cannot use ASSERT_*, so a failed table shows up as an
    // EXPECT failure and the test goes on.
    ListMaintenance() {
        AttachMarketLibrary();
        SetDialogHost(nullptr);
        TakeHeadlessMessages();
        {
            // The block closes the table before Ticker_ opens a ticker that has to be entered in
            // it.
            MasterList table(4, "master", "./");
            EXPECT_EQ(table.status, 0);
        }
        // ComputedMarket passes this symbol as the index of each market, so it has to exist before
        // a test body starts.
        Ticker_("IDX", ctIndex);  // the index of the markets made here
    }
    // Members are destroyed in reverse order, so without this reset inHome_ and posted would go
    // before the application. Its shutdown would then run outside the test directory, and its
    // listener could still push into a destroyed vector.
    ~ListMaintenance() override {
        app_.reset();
        SetDialogHost(nullptr);
    }

    // A data file and its master record (a change makes closing write the record).
    static void Ticker_(const char* symbol, ClassType type) {
        // The ticker is closed when the pointer leaves scope, so a later open finds a complete
        // file. ASSERT_NE leaves only this helper; the calling test carries on.
        std::unique_ptr<Ticker> t(GetTicker(symbol, TICKER_CREATE, type));
        ASSERT_NE(t, nullptr) << symbol;
        t->SetActiveStatus(1);
    }

    // A market whose breadth is computed from the list.
    static void ComputedMarket(const char* symbol, const char* list) {
        std::unique_ptr<Ticker> market(new Market(symbol, "IDX", "", list, 0));
        ASSERT_FALSE(market->isBad()) << symbol;
    }

    // Opens the ticker anew on each call, so a comparison sees the stored name and not an object
    // kept from before the command. The dynamic_cast turns a failed open and a ticker of another
    // type alike into null, and "?" then fails the comparison without a crash.
    static std::string GrpFileName(const char* symbol) {
        std::unique_ptr<Ticker> t(GetTicker(symbol, TICKER_READ, ctMarket));
        auto* market = dynamic_cast<Market*>(t.get());
        return market ? market->GetGrpFileName() : "?";
    }

    // Links are added in the given order. A parent equal to the list's own name makes a top
    // member, another parent makes a nested one: {"L1","G"}, {"G","X"} puts X under G. The list
    // closes on return, which has to happen before a command opens the same file.
    static void WriteList(const char* name, const std::vector<std::pair<const char*, const char*>>& links,
                          int active = 1) {
        UserList list(name, 4, GetProjectPath());
        ASSERT_EQ(list.status, NDX_OK);
        for (const auto& [parent, child] : links) ASSERT_TRUE(list.SetParentChild(parent, child, active, 0));
    }

    // The stem picks the file and the parent picks the node inside it. They differ for a nested
    // list: Children("OTHER", "L2") reads what OTHER.lis holds below L2. Symbols are copied into
    // strings because the list closes on return.
    static std::vector<std::string> Children(const char* stem, const char* parent) {
        UserList list(stem, 1, GetProjectPath());
        std::vector<std::string> out;
        for (const NODEKEEPER& link : list.Children(parent)) out.emplace_back(link.symbol);
        return out;
    }

    // The profile entry has to be written first, since it names the list that the window shows
    // after InitInstance. Pending events are run before the listener is attached, so posted holds
    // what the test's commands send and not the messages of the start.
    CMainFrame& Start(const char* shown) {
        WritePrivateProfileString("Dorvan", "List", shown, "tov32.ini");
        app_ = std::make_unique<CDorvanApp>();
        SetDialogHost(nullptr);
        EXPECT_TRUE(app_->InitInstance());
        QCoreApplication::processEvents();
        // Each message becomes the kind, a space and the text, for example "2 L2". The rename test
        // takes the first character as the kind and the text from position 2, which holds while
        // kinds have one digit.
        app_->base().messages().addListener([this](unsigned kind, intptr_t handle) {
            char text[128];
            GetMessageData(handle, text, sizeof text);
            posted.push_back(std::to_string(kind) + " " + text);
        });
        return *app_->mainFrame();
    }

    // Answers the next input prompt with the text (cancels it for null).
    static void Answer(const char* text) {
        // Has to be called before RunCommand, which does not return until its prompt is answered.
        // The lambda keeps only the pointer, so the text must live until the dialog appears;
        // string literals do.
        lltest::WhenShown("CInputDlg", [text](QWidget* dialog) {
            if (!text) {
                // Queued, so the dialog closes from its own event loop and not in the middle of
                // being shown.
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
                return;
            }
            dialog->findChild<QLineEdit*>(ll::ControlName(CInputDlg::IDC_INPUT))->setText(text);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
    }

    // A missing file counts as "-", so one string comparison notices a changed file as well as one
    // that was created or removed.
    std::string Files() {
        std::string all;
        for (const char* name : {"L1.lis", "OTHER.lis", "ZAVIRIRO.INI"})
            all += std::filesystem::exists(name) ? lltest::readFile(name) : std::string("-");
        return all;
    }

    std::unique_ptr<CDorvanApp> app_;
    std::vector<std::string> posted;

private:
    lltest::InDirectory inHome_{home()};
};

// One rename is followed through the list's own file, the list that contains it, the profile, the
// computed market, the breadth file and the messages to other programs.
TEST_F(ListMaintenance, RenameCarriesTheNameIntoEveryPlaceThatHoldsIt) {
    Ticker_("A", ctStock);
    Ticker_("B", ctStock);
    ComputedMarket("MKT1", "L1");
    WriteList("L1", {{"L1", "A"}, {"L1", "B"}});
    // L1 stands here both as a child of OTHER and as the parent of A and B, so the rename has to
    // change links on both sides.
    WriteList("OTHER", {{"OTHER", "L1"}, {"L1", "A"}, {"L1", "B"}});
    // Written in lower case on purpose: the entry must still be recognised as L1 and replaced by
    // L2.
    WritePrivateProfileString("HALDORN", "TAGLIST", "l1", "ZAVIRIRO.INI");
    // This entry names a list that is not being renamed and has to come through unchanged.
    WritePrivateProfileString("LISTS", "Market", "OTHER", "ZUVIVO32.INI");
    // The name is appended directly, so the path has to end in its own separator.
    const std::string breadth = std::string(FirstLocalPath(GetMarketPaths())) + "L1.dat";
    lltest::writeFile(breadth, "breadth");
    // Establishes the starting value, so that L2 after the command proves a change.
    ASSERT_EQ(GrpFileName("MKT1"), "L1");
    CMainFrame& f = Start("L1");
    f.heirList().selectIndex(0);
    Answer("L2");
    f.RunCommand(ID_LIST_RENAME);
    EXPECT_TRUE(HeadlessTexts().empty());
    EXPECT_FALSE(std::filesystem::exists("L1.lis"));
    EXPECT_EQ(Children("L2", "L2"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Children("OTHER", "OTHER"), std::vector<std::string>{"L2"});
    EXPECT_EQ(Children("OTHER", "L2"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(f.ShownList(), "L2");
    char value[16];
    GetPrivateProfileString("HALDORN", "TAGLIST", "", value, sizeof value, "ZAVIRIRO.INI");
    EXPECT_STREQ(value, "L2");
    GetPrivateProfileString("LISTS", "Market", "", value, sizeof value, "ZUVIVO32.INI");
    EXPECT_STREQ(value, "OTHER");
    EXPECT_EQ(GrpFileName("MKT1"), "L2");
    EXPECT_FALSE(std::filesystem::exists(breadth));
    EXPECT_EQ(lltest::readFile(std::string(FirstLocalPath(GetMarketPaths())) + "L2.dat"), "breadth");
    // Messages arrive through the event loop, possibly after RunCommand has returned. Five are
    // expected: four of kind 2 and one of kind 0. The assertion stops the test before the indexing
    // below.
    ASSERT_TRUE(lltest::WaitFor([&] { return posted.size() >= 5; }));
    std::vector<std::string> lists;
    for (const std::string& p : posted)
        if (p[0] == '2') lists.push_back(p.substr(2));
    ASSERT_EQ(lists.size(), 4u);
    // The first two may come in either order, so they are compared as a set; the same name twice
    // would collapse to one element and fail. The last two have a fixed order, the new name before
    // the old one.
    EXPECT_EQ(std::set<std::string>(lists.begin(), lists.begin() + 2), (std::set<std::string>{"L2", "OTHER"}));
    EXPECT_EQ(lists[2], "L2");
    EXPECT_EQ(lists[3], "L1");
    EXPECT_NE(std::find(posted.begin(), posted.end(), "0 MKT1"), posted.end());
}

// The cases share one running window, so each also shows that the refusal before it left the
// command usable. A is both a ticker and a member of L1 and gets the ticker message, so that check
// comes first; B is only a member and reaches the second one.
TEST_F(ListMaintenance, ARefusedRenameChangesNoFile) {
    Ticker_("A", ctStock);
    WriteList("L1", {{"L1", "A"}, {"L1", "B"}});
    WriteList("OTHER", {{"OTHER", "C"}});
    WritePrivateProfileString("HALDORN", "TAGLIST", "L1", "ZAVIRIRO.INI");
    struct Case {
        const char* answer;
        const char* message;
    } cases[] = {
        {"", "Error - No list name entered!"},
        {"L1", "Error - You did not change the name of the list!"},
        {"A", "Unable to Rename List!\nA is a Ticker in your Master Ticker List."},
        {"B", "Unable to Rename List.\nB is already a symbol in your List."},
        {"OTHER", "Error - List OTHER already exists!"},
        {nullptr, nullptr},
    };
    CMainFrame& f = Start("L1");
    f.heirList().selectIndex(0);
    // Taken after the start, so anything written while the window opens is already part of the
    // comparison.
    const std::string before = Files();
    for (const Case& c : cases) {
        Answer(c.answer);
        f.RunCommand(ID_LIST_RENAME);
        EXPECT_EQ(HeadlessTexts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << (c.answer ? c.answer : "cancel");
        EXPECT_EQ(Files(), before);
        EXPECT_EQ(f.ShownList(), "L1");
    }
}

// Each market is settled before the next is asked about. The No at MKT2 therefore keeps the list
// and its breadth file, but MKT1 has already been deleted and stays so.
TEST_F(ListMaintenance, NoAtASecondComputedMarketKeepsTheList) {
    ComputedMarket("MKT1", "L1");
    ComputedMarket("MKT2", "L1");
    WriteList("L1", {{"L1", "A"}});
    const std::string breadth = std::string(FirstLocalPath(GetMarketPaths())) + "L1.dat";
    lltest::writeFile(breadth, "breadth");
    CMainFrame& f = Start("L1");
    f.heirList().selectIndex(0);
    // The answers are used up in the order of the prompts: delete the list, go on despite MKT1,
    // delete MKT1, then No at MKT2.
    ScriptMessageBoxAnswers({IDYES, IDYES, IDYES, IDNO});
    f.RunCommand(ID_LIST_DELETE);
    EXPECT_EQ(HeadlessTexts(),
              (std::vector<std::string>{
                  "Delete List L1?",
                  "Warning - List L1 is associated with Market MKT1.\nAre you sure you want to delete L1?",
                  "Delete Market MKT1 from your Master Ticker List?",
                  "Warning - List L1 is associated with Market MKT2.\nAre you sure you want to delete L1?",
              }));
    EXPECT_TRUE(std::filesystem::exists("L1.lis"));
    EXPECT_TRUE(std::filesystem::exists(breadth));
    {
        // The block releases MKT2 before the second delete works on the same files.
        std::unique_ptr<Ticker> gone(GetTicker("MKT1", TICKER_READ, ctMarket));
        std::unique_ptr<Ticker> kept(GetTicker("MKT2", TICKER_READ, ctMarket));
        EXPECT_EQ(gone, nullptr);
        EXPECT_NE(kept, nullptr);
    }

    // Yes throughout: the list, then its breadth file go.
    ScriptMessageBoxAnswers({IDYES, IDYES, IDNO});
    // With MKT1 gone one market is left to ask about, so three answers are scripted instead of
    // four.
    f.RunCommand(ID_LIST_DELETE);
    HeadlessTexts();
    EXPECT_FALSE(std::filesystem::exists("L1.lis"));
    EXPECT_FALSE(std::filesystem::exists(breadth));
}

TEST_F(ListMaintenance, RemoveInactiveAsksTwiceAndRebuildAllListsKeepsTheLinks) {
    WriteList("L1", {{"L1", "G"}, {"G", "X"}, {"L1", "Y"}});
    {
        UserList list("L1", 2, GetProjectPath());
        // Making G inactive leaves Y as the one active top member. The block closes the list
        // before the window opens it.
        list.ChangeStatus("G", 0);
    }
    CMainFrame& f = Start("L1");
    f.heirList().selectIndex(0);
    // Comparing bytes is stricter than comparing links: the No at the second question must not
    // even rewrite the file.
    const std::string bytes = lltest::readFile("L1.lis");
    ScriptMessageBoxAnswers({IDYES, IDNO});
    f.RunCommand(ID_REMOVE_INACTIVE);
    EXPECT_EQ(HeadlessTexts(),
              (std::vector<std::string>{"Remove all tickers in List L1 which are shown as inactive?",
                                        "Are you sure you wish to delete the inactive tickers from List L1?"}));
    EXPECT_EQ(lltest::readFile("L1.lis"), bytes);
    ScriptMessageBoxAnswers({IDYES, IDYES});
    f.RunCommand(ID_REMOVE_INACTIVE);
    HeadlessTexts();
    EXPECT_EQ(Children("L1", "L1"), std::vector<std::string>{"Y"});
    // The task has finished by the time RunCommand returns, so the file can be read without
    // waiting.
    EXPECT_EQ(f.IsTaskRunning(), 0);

    ScriptMessageBoxAnswers({IDYES});
    f.RunCommand(ID_REBUILD_LISTS);
    EXPECT_EQ(HeadlessTexts(), std::vector<std::string>{"Rebuild All User Lists?\nPress F1 for Help."});
    EXPECT_EQ(Children("L1", "L1"), std::vector<std::string>{"Y"});
    EXPECT_EQ(f.IsTaskRunning(), 0);
}

// The same check runs twice on one ticker, first with clean prices and then with one zero volume,
// so the outcome depends on that single field.
TEST_F(ListMaintenance, CheckTickerDataTellsOfNoErrorsOrStartsTheLogViewer) {
    const short today = GetDosDate();
    {
        std::unique_ptr<Ticker> t(GetTicker("GOOD", TICKER_CREATE, ctStock));
        t->SetFirstData(static_cast<short>(today - 1));
        // Prices are indexed by day number. Open and close of 10 lie between low 9 and high 11 and
        // the volume is not zero, so these rows give the tests nothing to report.
        for (short d : {static_cast<short>(today - 1), today}) {
            tagPriceData& r = t->GetPriceArray()[d];
            r.open = r.close = 10;
            r.high = 11;
            r.low = 9;
            r.volume = 100;
        }
        t->SetLastData(today);
        t->SetActiveStatus(1);
    }
    CMainFrame& f = Start("");
    const auto runCheck = [&f] {
        lltest::WhenShown("CCheckDataDlg",
                          [](QWidget* dialog) { QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection); });
        f.RunCommand(ID_CHECK_DATA);
    };
    runCheck();
    EXPECT_EQ(HeadlessTexts(), std::vector<std::string>{"Check Data - No Errors Found."});
    EXPECT_EQ(f.IsTaskRunning(), 0);

    {
        std::unique_ptr<Ticker> t(GetTicker("GOOD", TICKER_READWRITE, ctUndefined));
        t->GetPriceArray()[today].volume = 0;  // "No volume."
        // Writes the changed row out before the command reads the ticker again.
        t->GetPriceArray().Flush();
    }
    // The log viewer is started as a separate program, so its directory has to be known before the
    // check runs.
    setenv("TOV_PROGRAM_DIR", std::filesystem::path(lltest::binPath("tambur32")).parent_path().c_str(), 1);
    runCheck();
    EXPECT_TRUE(HeadlessTexts().empty());
    WinApp* viewer = GetAppObject("tambur32");
    ASSERT_NE(viewer, nullptr);
    // Copied before the kill, so the wait below does not depend on the viewer object still
    // existing.
    const pid_t pid = static_cast<pid_t>(viewer->processId);
    EXPECT_EQ(KillApplication("tambur32"), 1);
    // Signal 0 delivers nothing and only asks whether the process exists; a nonzero result means
    // it has ended.
    EXPECT_TRUE(lltest::WaitFor([pid] { return kill(pid, 0) != 0; }, 10000));
    // The environment belongs to the whole test process and would carry over into later tests.
    unsetenv("TOV_PROGRAM_DIR");
}

// Cancel is tried on all seven dialogs before one is accepted, so the user codes set here must
// survive the whole loop.
TEST_F(ListMaintenance, EachTaskCommandRunsFromItsDialogOrStopsAtItsCancel) {
    const short today = GetDosDate();
    for (const char* symbol : {"AAA", "BBB"}) {
        std::unique_ptr<Ticker> t(GetTicker(symbol, TICKER_CREATE, ctStock));
        t->SetFirstData(static_cast<short>(today - 40));
        t->SetLastData(static_cast<short>(today - 30));
        t->SetUserCode("UC");
        t->SetActiveStatus(1);
    }
    WriteList("L1", {{"L1", "AAA"}, {"L1", "BBB"}});
    CMainFrame& f = Start("L1");
    f.heirList().selectIndex(0);
    struct Case {
        int command;
        const char* dialog;
    } cases[] = {
        {ID_CHANGE_STATUS, "CChangeStatusDlg"},  {ID_CLEAR_USER_CODES, "CClearUserCodesDlg"},
        {ID_CHANGE_DATES, "CChangeDatesDlg"},    {ID_SET_RS_TICKERS, "CSetRSTickersDlg"},
        {ID_SET_RS_INDICES, "CSetRSIndicesDlg"}, {ID_DELETE_NONTRADING, "CDeleteNonTradingDlg"},
        {ID_CHECK_DATA, "CCheckDataDlg"},
    };
    const std::string list = lltest::readFile("L1.lis");
    for (const Case& c : cases) {
        lltest::WhenShown(c.dialog,
                          [](QWidget* dialog) { QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection); });
        f.RunCommand(c.command);
        EXPECT_EQ(f.IsTaskRunning(), 0) << c.dialog;
        EXPECT_TRUE(HeadlessTexts().empty()) << c.dialog;
        EXPECT_EQ(lltest::readFile("L1.lis"), list) << c.dialog;
    }
    {
        // The loop included a cancelled Clear User Codes, so a code still in place shows that the
        // cancel stopped the task.
        std::unique_ptr<Ticker> t(GetTicker("AAA", TICKER_READ, ctUndefined));
        EXPECT_STREQ(t->GetUserCode(), "UC");
    }
    // Clear User Codes to its end: every ticker (the dialog opens on "All Tickers").
    lltest::WhenShown("CClearUserCodesDlg",
                      [](QWidget* dialog) { QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection); });
    f.RunCommand(ID_CLEAR_USER_CODES);
    EXPECT_EQ(f.IsTaskRunning(), 0);
    // Both tickers are reopened, so the empty codes come from the files.
    for (const char* symbol : {"AAA", "BBB"}) {
        std::unique_ptr<Ticker> t(GetTicker(symbol, TICKER_READ, ctUndefined));
        EXPECT_STREQ(t->GetUserCode(), "") << symbol;
    }
}

}  // namespace
