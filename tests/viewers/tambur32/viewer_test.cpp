// The viewer's window on the offscreen platform, driven in-process: it takes
// in lines another program logs and announces, ignores its own announcement,
// enables its commands by the document, clears the log after asking, and
// paginates printed pages at the lines per page it measures.
#include "viewers/tambur32/app.h"

#include "platform/suiteio/files.h"
#include "platform/suiteio/log.h"
#include "platform/suiteio/message.h"
#include "platform/winmsg/dialoghost.h"
#include "tests/support/testhome.h"
#include "tests/ui/qtapp.h"
#include "tests/viewers/tambur32/pdftext.h"
#include "ui/statuspanes.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QThread>
#include <QToolBar>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace {

// Runs the event loop until done() holds or five seconds pass.
bool waitFor(const std::function<bool()>& done) {
    // Up to 500 rounds of a 10 ms sleep make the five seconds. Events are handled before each
    // check, because messages reach the application through the event loop.
    for (int i = 0; i < 500; ++i) {
        QApplication::processEvents();
        if (done()) return true;
        QThread::msleep(10);
    }
    // One more look, for a condition that came true during the last sleep.
    return done();
}

// Both ends are included: logLines(4, 80) logs 77 messages.
void logLines(int from, int to) {
    for (int i = from; i <= to; ++i) TOV_Log(("message " + std::to_string(i)).c_str());
}

std::string numbered(int from, int to) {
    std::string text;
    // Each line is terminated, the last one too, because an unfinished last line is not counted by
    // the viewer.
    for (int i = from; i <= to; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

class TamburViewerTest : public lltest::SuiteHomeTest {
protected:
    bool enabled(CTamburApp& app, int id) { return app.mainFrame()->action(id)->isEnabled(); }
};

// The viewer opens on three lines, a forked child adds 77 more, and a separate program then posts
// the announcement, so the message is not the viewer's own and must make it read the log again.
TEST_F(TamburViewerTest, LinesLoggedAndAnnouncedByAnotherProgramShowAtTheEnd) {
    logLines(1, 3);
    CTamburApp app;
    ASSERT_TRUE(app.InitInstance(""));
    CTamburView& view = app.mainFrame()->view();
    EXPECT_EQ(app.document().lineCount(), 3);

    pid_t child = fork();
    if (child == 0) {
        logLines(4, 80);
        // _exit skips the exit handlers and static destructors the child inherited from the test
        // process, which belong to the parent.
        _exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    // The child must have finished before the announcement goes out, or the viewer could read a
    // log that is still growing.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(lltest::runProgram("tovmsg", {"post", "3"}), 0);

    ASSERT_TRUE(waitFor([&] { return app.document().lineCount() == 80; }));
    // The end of the document is shown with five empty rows below it. With 30 lines in the window
    // the top line is 80 - 30 + 5 = 55.
    const int expectedTop = std::max(0, 80 - view.LinesInWindow() + 5);
    // A window tall enough for the whole log would give 0 and the checks below would prove no
    // scrolling.
    EXPECT_GT(expectedTop, 0);
    EXPECT_EQ(view.topLine(), expectedTop);
    EXPECT_EQ(view.verticalScrollBar()->value(), expectedTop * 10000 / 80);
    QDir().mkpath(LL_ARTEFACT_DIR);
    EXPECT_TRUE(app.mainFrame()->grab().save(LL_ARTEFACT_DIR "/tambur32-log.png"));
}

// Seven lines are added behind the viewer's back and announced from this same process. The count
// must stay at 2 although the log now holds 9 lines.
TEST_F(TamburViewerTest, ItsOwnAnnouncementIsIgnored) {
    logLines(1, 2);
    CTamburApp app;
    ASSERT_TRUE(app.InitInstance(""));
    int seen = 0;
    app.base().messages().addListener([&](unsigned kind, intptr_t lParam) {
        if (kind == SysMsgLogChanged && IsMessageMine(lParam)) ++seen;
    });
    logLines(3, 9);
    ASSERT_TRUE(PostTOVMessage(SysMsgLogChanged, nullptr));
    // Waiting for the delivery matters: checked earlier, the count would be 2 merely because the
    // message had not arrived.
    ASSERT_TRUE(waitFor([&] { return seen == 1; }));
    EXPECT_EQ(app.document().lineCount(), 2);
}

// Printing needs at least one complete line; clearing needs that and the log itself as the
// document. The scroll bar follows the same condition as printing, with a range of 0 when there is
// nothing to show.
TEST_F(TamburViewerTest, CommandsFollowTheDocument) {
    struct Case {
        const char* commandLine;
        const char* log;
        bool clear, print;
    } cases[] = {
        {"", "", false, false},  // empty log
        {"", "only a partial line", false, false},
        {"", "one\r\n", true, true},
        {"r.txt", "", false, true},  // a named report is never cleared
    };
    lltest::writeFile(homeFile("r.txt"), "report line\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.commandLine) + "|" + c.log);
        // The log is rewritten before the application is built, so each case opens on its own
        // content. In the last case the log is empty and the lines come from r.txt.
        lltest::writeFile(homeFile("sysmsg.log"), c.log);
        CTamburApp app;
        ASSERT_TRUE(app.InitInstance(c.commandLine));
        EXPECT_EQ(enabled(app, ID_MESSAGES_CLEAR), c.clear);
        EXPECT_EQ(enabled(app, ID_FILE_PRINT), c.print);
        EXPECT_EQ(enabled(app, ID_FILE_PRINT_PREVIEW), c.print);
        EXPECT_EQ(app.mainFrame()->view().verticalScrollBar()->maximum(), c.print ? 10000 : 0);
    }
}

// Toolbar and Status Bar hide and show their bars and are checked while
// their bars show.
TEST_F(TamburViewerTest, TheBarCommandsToggleTheirBarsAndTheirCheckMarks) {
    lltest::writeFile(homeFile("sysmsg.log"), "");
    CTamburApp app;
    ASSERT_TRUE(app.InitInstance(""));
    CMainFrame* frame = app.mainFrame();
    // Runs parallel to ids below: the same index names a bar and its command.
    QWidget* bars[] = {frame->findChild<QToolBar*>("toolbar"), frame->statusBar()};
    const int ids[] = {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(ids[i]);
        QAction* a = frame->action(ids[i]);
        ASSERT_TRUE(a->isCheckable());
        EXPECT_TRUE(a->isChecked());
        // The bar is hidden through the action and brought back through RunCommand, so the check
        // mark has to follow on both routes.
        a->trigger();
        // isHidden looks at the widget's own flag, so the frame need not be shown for this check.
        EXPECT_TRUE(bars[i]->isHidden());
        EXPECT_FALSE(a->isChecked());
        frame->RunCommand(ids[i]);
        EXPECT_FALSE(bars[i]->isHidden());
        EXPECT_TRUE(a->isChecked());
    }
}

// A tool button's prompt replaces "Ready" while the pointer is on it and
// the leaving clears it, as a menu item's does: "Ready" is back each time.
// The lock indicators show no state the platform cannot tell: greyed here,
// where the offscreen platform reports no lock keys.
TEST_F(TamburViewerTest, TheStatusBarReturnsToReadyAndShowsNoLockStateItCannotTell) {
    logLines(1, 2);
    CTamburApp app;
    ASSERT_TRUE(app.InitInstance(""));
    CMainFrame* frame = app.mainFrame();
    frame->show();
    // isVisible, used on the label below, holds only while the parents are shown too, so the frame
    // has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    auto* ready = frame->statusBar()->findChild<QLabel*>("idleprompt");
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->text(), "Ready");
    for (int id : {ID_MESSAGES_CLEAR, ID_FILE_PRINT}) {
        QWidget* button = frame->findChild<QToolBar*>("toolbar")->widgetForAction(frame->action(id));
        // The events a pointer would cause are sent straight to the button, which keeps the test
        // independent of a real pointer position.
        QStatusTipEvent enter(frame->action(id)->statusTip());
        QApplication::sendEvent(button, &enter);
        EXPECT_EQ(frame->statusBar()->currentMessage(), frame->action(id)->statusTip());
        EXPECT_FALSE(ready->isVisible());
        // The braces matter: with QString() in their place this line would declare a function. The
        // empty tip is what clears the message.
        QStatusTipEvent leave(QString{});
        QApplication::sendEvent(button, &leave);
        EXPECT_TRUE(ready->isVisible()) << id;
    }
    // The greyed panes below are right only while the state is unknown, so that premise is checked
    // first.
    EXPECT_EQ(ReadLockStates().caps, LockState::Unknown);
    for (const char* name : {"CAP", "NUM", "SCRL"}) {
        auto* pane = frame->statusBar()->findChild<QLabel*>(name);
        ASSERT_NE(pane, nullptr) << name;
        EXPECT_EQ(pane->text(), name);
        EXPECT_FALSE(pane->isEnabled()) << name << " claims a state";
    }
}

// Each answer gets a fresh viewer. No must leave the file, the document and the window as they
// were; Yes must delete the log, announce the change and take the window away.
TEST_F(TamburViewerTest, ClearAsksThenDeletesTheLogAndAnnouncesIt) {
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        logLines(1, 4);
        CTamburApp app;
        ASSERT_TRUE(app.InitInstance(""));
        int announced = 0;
        app.base().messages().addListener([&](unsigned kind, intptr_t lParam) {
            if (kind == SysMsgLogChanged && IsMessageMine(lParam)) ++announced;
        });
        QString text, caption;
        std::string windows;
        QColor background;
        // Registered before OnClear, which does not return until the box is answered. The values
        // are copied out here and compared afterwards, when the box is gone.
        lltest::WhenShown("messagebox", [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // Inside the lambda this leaves just the lambda, not the test.
            ASSERT_NE(box, nullptr);
            text = box->text();
            caption = box->windowTitle();
            // Asked while the box is still open, because the count of secondary windows has to
            // include it.
            windows = app.base().control().answer("windows");
            background = box->palette().color(QPalette::Window);
            box->button(answer == IDYES ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        app.mainFrame()->OnClear();
        EXPECT_EQ(text, "Are You Sure?");
        EXPECT_EQ(caption, "Clear Messages");
        EXPECT_EQ(windows, "windows 1 1");             // the box counts as a secondary window
        EXPECT_EQ(background, QColor(192, 192, 192));  // the suite's dialog colours
        if (answer == IDYES) {
            // A negative result means that the log no longer exists; the other branch expects a
            // positive one for a log with content.
            EXPECT_LT(TOV_Access("sysmsg.log"), 0);
            EXPECT_TRUE(waitFor([&] { return announced == 1; }));
            EXPECT_FALSE(app.mainFrame()->isVisible());
        } else {
            EXPECT_GT(TOV_Access("sysmsg.log"), 0);
            EXPECT_EQ(app.document().lineCount(), 4);
            EXPECT_TRUE(app.mainFrame()->isVisible());
        }
    }
}

// The steps run in sequence, each from the top line the one before it left. Tops are clamped to 0
// and to the line count, 200.
TEST_F(TamburViewerTest, ScrollStepsKeepTheTopLineWithinTheDocument) {
    lltest::writeFile(homeFile("r.txt"), numbered(1, 200));
    CTamburApp app;
    ASSERT_TRUE(app.InitInstance("r.txt"));
    CTamburView& view = app.mainFrame()->view();
    const int page = view.LinesInWindow() - 1;
    struct Step {
        CTamburView::ScrollCode code;
        int thumb, top;
    } steps[] = {
        {CTamburView::LineUp, 0, 0},  // already at the top: nothing moves
        {CTamburView::LineDown, 0, 1},
        {CTamburView::PageDown, 0, 1 + page},
        {CTamburView::PageUp, 0, 1},
        {CTamburView::PageUp, 0, 0},
        {CTamburView::ThumbPosition, 5000, 100},
        {CTamburView::Other, 0, 100},
        {CTamburView::ThumbPosition, 10000, 200},  // the bottom of the bar: an empty window
        {CTamburView::LineDown, 0, 200},
    };
    for (const Step& step : steps) {
        view.OnVScroll(step.code, step.thumb);
        EXPECT_EQ(view.topLine(), step.top) << step.code << " " << step.thumb;
        EXPECT_EQ(view.scrollPosition(), step.top * 10000 / 200);
    }
}

TEST_F(TamburViewerTest, PrintPreviewRendersThePagesOnScreen) {
    lltest::writeFile(homeFile("r.txt"), numbered(1, 20));
    CTamburApp app;
    ASSERT_TRUE(app.InitInstance("r.txt Preview"));
    EXPECT_EQ(app.mainFrame()->view().topLine(), 0);  // a named report opens at its first line
    bool shown = false;
    // Must be in place before the preview opens, since closing the window here is what lets
    // OnFilePrintPreview return.
    lltest::WhenShown("printPreview", [&](QWidget* w) {
        shown = true;
        w->grab().save(LL_ARTEFACT_DIR "/tambur32-preview.png");
        w->close();
    });
    app.mainFrame()->OnFilePrintPreview();
    // Without this flag the test would pass even if no preview window had come up.
    EXPECT_TRUE(shown);
    EXPECT_EQ(app.mainFrame()->view().topLine(), 0);  // printing leaves the top line alone
}

// Pagination counts one row more than the lines. At 50 lines a page, 49 lines fill one page, while
// 50 need a second page that holds just the header and the footer.
TEST_F(TamburViewerTest, ALineFewerThanAPageFillsOnePageAndAFullPageSpillsToTwo) {
    lltest::TempDir out;
    // The folder is set before anything prints, so every run here leaves its PDF where the test
    // can count it.
    setenv("TOV_PRINT_TO", out.path().c_str(), 1);
    lltest::writeFile(homeFile("probe.txt"), "x\n");
    int perPage = 0;
    {
        // The page capacity depends on the measured font and page, so a one-line probe is printed
        // first and the value is read from the view afterwards. The block ends this application
        // before the next is built.
        CTamburApp app;
        ASSERT_TRUE(app.InitInstance("probe.txt"));
        app.mainFrame()->OnFilePrint();
        perPage = app.mainFrame()->view().LinesPerPage();
    }
    // The loop prints perPage - 1 lines, which has to be at least one line.
    ASSERT_GT(perPage, 1);
    for (int lines : {perPage - 1, perPage}) {
        SCOPED_TRACE(lines);
        std::string name = "r" + std::to_string(lines) + ".txt";
        lltest::writeFile(homeFile(name), numbered(1, lines));
        // The folder already holds the probe's PDF and later the first round's, so the check is
        // for one file more.
        std::size_t before = lltest::PdfFiles(out.path()).size();
        CTamburApp app;
        // False is the expected result of an unattended run: the report is printed inside
        // InitInstance and no window follows.
        EXPECT_FALSE(app.InitInstance("/p " + name + " Paged"));
        std::vector<std::string> files = lltest::PdfFiles(out.path());
        ASSERT_EQ(files.size(), before + 1);
        // Takes the new PDF to be the last by name, the order PdfFiles returns.
        auto pages = lltest::PdfPages(files.back());
        ASSERT_EQ(pages.size(), lines == perPage ? 2u : 1u);
        std::vector<std::string> first = lltest::NonBlank(pages[0]);
        EXPECT_EQ(first.size(), static_cast<std::size_t>(lines) + 3);  // title, date, lines, footer
        EXPECT_EQ(first.back(), "Page 1");
        if (pages.size() == 2) {
            std::vector<std::string> second = lltest::NonBlank(pages[1]);
            ASSERT_EQ(second.size(), 3u);  // the header lines and the footer only
            EXPECT_EQ(second[0], "Paged");
            EXPECT_EQ(second[2], "Page 2");
        }
    }
    // The folder goes away with this test, and the variable would outlive it in the process.
    unsetenv("TOV_PRINT_TO");
}

}  // namespace
