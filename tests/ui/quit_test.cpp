// Quit requests during long work: a pump that meets one reports it (and keeps
// reporting it), and the request still ends the program's own event loop
// once the work returns to it. The application-loop test runs last: a quit
// leaves later QEventLoops of the process ending at once, until exec() starts anew.
#include "tests/ui/qtapp.h"
#include "ui/qtdialoghost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace {

// The program's command: long work that polls until a quit is reported.
int workUntilQuit(QtDialogHost& host, std::function<void()> requestQuit) {
    QTimer::singleShot(0, requestQuit);
    int polls = 0;
    while (polls < 100000 && !host.pumpMessages(0)) ++polls;
    return host.pumpMessages(0);
}

TEST(QtQuitRequest, RequestQuitEndsTheRunningLoopWithItsCode) {
    QtDialogHost host;
    EXPECT_EQ(host.pumpMessages(0), 0);
    QEventLoop loop;
    int reported = 0, yesNoCancel = 0, yesNo = 0;
    QTimer::singleShot(0, [&] {
        reported = workUntilQuit(host, [&] { host.RequestQuit(7); });
        // A box the work shows on its way out does not wait for a user who
        // is quitting: Cancel where the box has one, else its default.
        yesNoCancel = host.messageBox(nullptr, "Keep the results?", "Groups", MB_YESNOCANCEL);
        yesNo = host.messageBox(nullptr, "Keep the results?", "Groups", MB_YESNO | MB_DEFBUTTON2);
    });
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [&] { loop.exit(99); });
    safety.start(10000);
    EXPECT_EQ(loop.exec(), 7);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(yesNoCancel, IDCANCEL);
    EXPECT_EQ(yesNo, IDNO);
}

TEST(QtQuitRequest, ApplicationQuitIsReportedAndStillEndsTheProgram) {
    QtDialogHost host;
    int reported = 0, cancels = 0;
    QTimer::singleShot(0, [&] {
        // Qt closes every window before it quits: the progress window of the
        // running work must not refuse that (nor count it as a Cancel).
        auto progress = host.createProgressWindow(nullptr, 3, [&] { ++cancels; });
        progress->show();
        reported = workUntilQuit(host, [] { QCoreApplication::quit(); });
    });
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    safety.start(10000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_TRUE(host.quitRequested());
}

}  // namespace
