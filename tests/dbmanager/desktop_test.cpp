// The database manager on a real X server with a window manager (run by
// tests/support/x11/xsession), driven as a user drives it: xdotool moves the
// pointer and presses the keys, so the X server, the drag-and-drop protocol
// and Qt's shortcut map all take part. Pictures of the screen go to the
// build's artefacts.
#include "dbmanager/app.h"
#include "dbmanager/commandids.h"
#include "dbmanager/heirlist.h"
#include "dbmanager/mainframe.h"
#include "dbmanager/masterlist.h"
#include "dbmanager/prompts.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/userlist.h"
#include "platform/profile/profile.h"
#include "tests/dbmanager/dialogtest.h"
#include "tests/ui/qtapp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

using lltest::WaitFor;

// Starts xdotool with the arguments; 0 when it cannot be started.
pid_t StartXdotool(const std::vector<std::string>& args) {
    std::vector<std::string> words{"xdotool"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) == 0 ? pid : 0;
}

// Runs xdotool to its end while the program's events go on (a drag or a
// dialog runs its own loop inside). True when it succeeded.
bool Xdotool(const std::vector<std::string>& args) {
    const pid_t pid = StartXdotool(args);
    if (!pid) return false;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string At(QPoint global) { return std::to_string(global.x()) + " " + std::to_string(global.y()); }

// A picture of the whole screen, window manager's frames included.
void Screenshot(const char* file) {
    QDir().mkpath(LL_ARTEFACT_DIR);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QString(LL_ARTEFACT_DIR) + "/" + file)) << file;
}

// The demo database with MYLIST (NATV, GSEMI, GBANK) on show and the ticker
// column on, the program started as main() starts it, its window active.
class DesktopTest : public lltest::DialogTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(MakeDemo(home()));
        Enter(home());
        {
            UserList list("MYLIST", 4, GetProjectPath());
            ASSERT_EQ(list.status, NDX_OK);
            for (const char* child : {"NATV", "GSEMI", "GBANK"})
                ASSERT_TRUE(list.SetParentChild("MYLIST", child, 1, 0));
        }
        WritePrivateProfileString("Dorvan", "List", "MYLIST", GetProfileName());
        WritePrivateProfileString("Dorvan", "View", "255", GetProfileName());
        app_ = std::make_unique<CDorvanApp>();
        ASSERT_TRUE(app_->InitInstance());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame(), 10000)) << "the window manager gave the window no focus";
        QCoreApplication::processEvents();
    }
    void TearDown() override { app_.reset(); }

    CMainFrame& frame() { return *app_->mainFrame(); }
    CMasterList& master() { return frame().masterList(); }
    CHeirList& tree() { return frame().heirList(); }
    std::string TickerCount() {
        return frame().statusBar()->findChild<QLabel*>(QString::number(ID_TICKER_COUNT_PANE))->text().toStdString();
    }
    QPoint TreeItem(int row) {
        return tree().viewport()->mapToGlobal(tree().visualRect(tree().model()->index(row, 0)).center());
    }

    std::unique_ptr<CDorvanApp> app_;
};

// A master-list row dragged left enters the tree below its last item, moves
// up onto GSEMI and is released there: the insert prompt offers the ticker.
TEST_F(DesktopTest, ADragEnteringTheTreeOverBlankSpaceDropsOnTheItemReleasedOn) {
    ASSERT_EQ(tree().count(), 4);
    master().Locate("NATV", 1, 0);
    const char* dragged = master().GetCurrentTicker();
    ASSERT_NE(dragged, nullptr);
    const std::string ticker = dragged;
    const QModelIndex row = master().currentIndex();
    const QPoint from = master().viewport()->mapToGlobal(master().visualRect(row).topLeft() + QPoint(20, 4));
    const QPoint blank = tree().viewport()->mapToGlobal(QPoint(30, tree().viewport()->height() - 30));
    const int gsemi = tree().FindItem("GSEMI", 0);
    ASSERT_GT(gsemi, 0);
    const QPoint onto = TreeItem(gsemi);
    ASSERT_GT(blank.y(), TreeItem(3).y() + 40) << "no blank space below the tree's items";

    std::string prompt, offered;
    lltest::WhenShown("CInputDlg", [&](QWidget* dialog) {
        prompt = dialog->findChild<QLabel*>(ll::ControlName(CInputDlg::IDC_PROMPT))->text().toStdString();
        offered = dialog->findChild<QLineEdit*>(ll::ControlName(CInputDlg::IDC_INPUT))->text().toStdString();
        // Once the window manager has framed and the dialog drawn itself.
        QTimer::singleShot(500, dialog, [dialog] {
            Screenshot("desktop-drag.png");
            static_cast<QDialog*>(dialog)->accept();
        });
    });
    // Pressed on the row, out to the left over blank space, then up.
    std::vector<std::string> moves;
    auto say = [&](std::initializer_list<std::string> words) { moves.insert(moves.end(), words); };
    auto glide = [&](QPoint start, QPoint end, int steps) {
        for (int i = 1; i <= steps; ++i) {
            const QPoint at = start + (end - start) * i / steps;
            say({"sleep", "0.05", "mousemove", std::to_string(at.x()), std::to_string(at.y())});
        }
    };
    const QPoint left(blank.x(), from.y());
    say({"mousemove", std::to_string(from.x()), std::to_string(from.y()), "mousedown", "1"});
    glide(from, left, 8);
    glide(left, blank, 6);
    glide(blank, onto, 8);
    say({"sleep", "0.3", "mouseup", "1"});
    ASSERT_TRUE(Xdotool(moves)) << "xdotool failed from " << At(from);
    ASSERT_TRUE(WaitFor([&] { return !prompt.empty(); })) << "the drop opened no prompt";
    EXPECT_EQ(prompt, "Insert the following Ticker(s) under GSEMI:");
    EXPECT_EQ(offered, ticker);
    ASSERT_TRUE(WaitFor([&] {
        UserList list("MYLIST", 1, GetProjectPath());
        for (const NODEKEEPER& link : list.Children("GSEMI"))
            if (ticker == link.symbol) return true;
        return false;
    }));
}

// Ins, the symbol typed, Enter, Enter in Ticker Maintenance: the master list
// counts the new ticker.
TEST_F(DesktopTest, NewTickerIsCountedInTheMasterList) {
    const long before = master().count();
    ASSERT_GT(before, 1);
    pid_t typing = 0;
    lltest::WhenShown("CNewTickerDlg", [&](QWidget* dialog) {
        typing = StartXdotool({"sleep", "0.2", "key", "--delay", "40", "n", "e", "w", "s", "1", "Return"});
        // A dialog the keys never reach is closed, so the test fails rather than waits.
        QTimer::singleShot(10000, dialog, [dialog] { static_cast<QDialog*>(dialog)->reject(); });
    });
    // Ticker Maintenance follows; Enter takes its OK (the demo has no RS index to name).
    pid_t confirming = 0;
    lltest::WhenShown("CTickerMaintDlg", [&](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("1319")->clear();
        confirming = StartXdotool({"sleep", "0.2", "key", "Return"});
        QTimer::singleShot(10000, dialog, [dialog] { static_cast<QDialog*>(dialog)->reject(); });
    });
    ASSERT_TRUE(Xdotool({"key", "Insert"}));
    const std::string expected = std::to_string(before + 1) + " Tickers";
    EXPECT_TRUE(WaitFor([&] { return TickerCount() == expected; })) << TickerCount();
    EXPECT_EQ(master().count(), before + 1);
    const char* current = master().GetCurrentTicker();
    EXPECT_STREQ(current ? current : "", "NEWS1");
    WaitFor([] { return false; }, 300);  // the window drawn anew
    Screenshot("desktop-newticker.png");
    if (typing) waitpid(typing, nullptr, 0);
    if (confirming) waitpid(confirming, nullptr, 0);
}

// Keypad - closes the selected level and keypad + opens it, Num Lock off and on.
TEST_F(DesktopTest, KeypadKeysContractAndExpandTheLevel) {
    auto expanded = [&] { return (tree().node(0).flags & HEIR_EXPANDED) != 0; };
    ASSERT_TRUE(expanded());
    const QPoint top = TreeItem(0);
    ASSERT_TRUE(Xdotool({"mousemove", std::to_string(top.x()), std::to_string(top.y()), "click", "1"}));
    for (bool numLock : {false, true}) {
        if (numLock) {
            ASSERT_TRUE(Xdotool({"key", "Num_Lock"}));
        }
        ASSERT_TRUE(Xdotool({"key", "KP_Subtract"}));
        EXPECT_TRUE(WaitFor([&] { return !expanded(); })) << "Num Lock " << numLock;
        ASSERT_TRUE(Xdotool({"key", "KP_Add"}));
        EXPECT_TRUE(WaitFor([&] { return expanded(); })) << "Num Lock " << numLock;
        if (numLock) {
            ASSERT_TRUE(Xdotool({"key", "Num_Lock"}));
        }
    }
}

}  // namespace
