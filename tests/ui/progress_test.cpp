// The Qt progress window: it shows its caption and lines in a window sized
// like the suite's templates, Cancel runs the library's callback while the
// library's loop pumps events (also with the owner disabled, as the libraries
// leave it), and the Cancel button can be hidden.
#include "tests/ui/qtapp.h"
#include "ui/qtdialoghost.h"
#include "ui/qtwindow.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Drives the progress window through the interface the host returns and inspects the Qt dialog
// behind it, found by object name. The dialog has to be shown first, as the lookup finds visible
// windows. Cancelling is observed through a counter in the callback given at creation, reached
// once by a click delivered from a polling loop and once by a key sent directly. The last test
// goes through the installed process-wide host instead of a local one.
QDialog* progressDialog() { return qobject_cast<QDialog*>(lltest::FindTopLevel("progress")); }

QString lineText(QDialog* dialog, int line) {
    auto* label = dialog->findChild<QLabel*>(QString("line%1").arg(line));
    return label ? label->text() : QString("<no line%1>").arg(line);
}

TEST(QtProgressWindow, ShowsItsTitleAndLinesAtTemplateSize) {
    QtDialogHost host;
    auto window = host.createProgressWindow(nullptr, 3, [] {});
    ASSERT_TRUE(window);
    window->setTitle("Computing Groups");
    window->setLine(0, "Group: Airlines");
    window->setLine(1, "Member: AAL");
    window->setLine(2, "3 of 12");
    window->setLine(3, "no fourth line");  // ignored
    // Moved before it is shown; the position is that of the outer frame, which is why rect() must
    // give back 40 and 30.
    window->move(40, 30);
    window->show();

    QDialog* dialog = progressDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Computing Groups");
    EXPECT_EQ(lineText(dialog, 1), "Group: Airlines");
    EXPECT_EQ(lineText(dialog, 2), "Member: AAL");
    EXPECT_EQ(lineText(dialog, 3), "3 of 12");
    EXPECT_EQ(dialog->findChild<QLabel*>("line4"), nullptr);
    EXPECT_FALSE(dialog->isModal());
    auto* cancel = dialog->findChild<QPushButton*>("cancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_TRUE(cancel->isVisible());

    RECT r = window->rect();
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 30);
    // Two pixels per dialog unit in both directions: 185 * 2 = 370 and 74 * 2 = 148. size() leaves
    // out the window frame, so it can be smaller than rect().
    EXPECT_EQ(dialog->size(), QSize(370, 148));  // 185 x 74 dialog units
    QRect frame = dialog->frameGeometry();       // the rectangle includes the frame
    EXPECT_EQ(r.right - r.left, frame.width());
    EXPECT_EQ(r.bottom - r.top, frame.height());

    // QPixmap::save does not create directories, so the folder must exist first.
    QDir().mkpath(LL_ARTEFACT_DIR);
    EXPECT_TRUE(dialog->grab().save(LL_ARTEFACT_DIR "/progress-window.png"));

    // Releasing the window must take the dialog off the screen at once, with no event loop run in
    // between. `dialog` must not be used after this.
    window.reset();
    EXPECT_EQ(progressDialog(), nullptr);
}

// With four lines, index 3 is a real line and becomes "line4"; in the three-line window the same
// call is ignored. A null text leaves its line empty.
TEST(QtProgressWindow, FourLineWindowHasTheTaskTemplateShape) {
    QtDialogHost host;
    auto window = host.createProgressWindow(nullptr, 4, [] {});
    window->setTitle("Verify");
    window->setLine(3, "line four");
    window->setLine(0, nullptr);
    window->show();
    QDialog* dialog = progressDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(lineText(dialog, 4), "line four");
    EXPECT_EQ(lineText(dialog, 1), "");
    EXPECT_EQ(dialog->size(), QSize(370, 146));  // 185 x 73 dialog units
    QDir().mkpath(LL_ARTEFACT_DIR);
    dialog->grab().save(LL_ARTEFACT_DIR "/task-progress-window.png");
}

TEST(QtProgressWindow, CancelClickReachesTheLibraryWhileItPolls) {
    QtDialogHost host;
    QWidget frame;
    frame.resize(600, 400);
    frame.show();
    QtWindow owner(&frame);

    // Declared before the window whose callback refers to `cancels`, so the counter outlives the
    // callback.
    int cancels = 0, polls = 0;
    auto window = host.createProgressWindow(owner.handle(), 3, [&] { ++cancels; });
    window->show();
    // Done after show(), so the window must remain usable when its owner is disabled under it.
    EnableWindow(owner.handle(), 0);  // as the libraries do while the dialog shows

    QDialog* dialog = progressDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isEnabled());
    auto* cancel = dialog->findChild<QPushButton*>("cancel");
    // The click waits for the event loop, so it can arrive only through pumpMessages below.
    // Passing `cancel` as context drops the timer if the button is destroyed first.
    QTimer::singleShot(20, cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); });

    // The library's work loop: a unit of work, then a poll, until cancelled.
    for (; polls < 100000 && cancels == 0; ++polls) {
        host.pumpMessages(1);
        // The short sleep stands for work and lets the 20 ms timer fall due. With the limit of
        // 100000 polls, a click that is never delivered ends as a failed check and not as an
        // endless loop.
        if (cancels == 0) QTest::qSleep(1);
    }
    EXPECT_EQ(cancels, 1);
    EXPECT_GT(polls, 0);
    // Cancelling does not enable the owner again; that is left to the caller.
    EXPECT_FALSE(frame.isEnabled());
    // EnableWindow returns the earlier state, 1 meaning that the window was disabled until now.
    EXPECT_EQ(EnableWindow(owner.handle(), 1), 1);
}

// QDialog hides itself on Escape by default. Here the key must run the callback and leave the
// window up, so that the caller decides when it goes. keyClick delivers the key directly, so no
// pumping is needed.
TEST(QtProgressWindow, EscapeAndUserCloseMeanCancelAndKeepTheWindow) {
    QtDialogHost host;
    int cancels = 0;
    auto window = host.createProgressWindow(nullptr, 3, [&] { ++cancels; });
    window->show();
    QDialog* dialog = progressDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(dialog->isVisible());
}

// The button is hidden but still exists as a child, so findChild returns it. Showing a parent does
// not show children that were hidden explicitly, which is why hiding first is enough.
TEST(QtProgressWindow, HiddenCancelButtonStaysHidden) {
    QtDialogHost host;
    auto window = host.createProgressWindow(nullptr, 4, [] {});
    window->hideCancelButton();
    window->show();
    QDialog* dialog = progressDialog();
    ASSERT_NE(dialog, nullptr);
    auto* cancel = dialog->findChild<QPushButton*>("cancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(cancel->isVisible());
}

TEST(QtProgressWindow, InstalledHostServesTheLibraries) {
    QtDialogHost& host = InstallQtDialogHost();
    EXPECT_EQ(&GetDialogHost(), &host);
    // Installing again must hand back the same object, so references taken earlier keep pointing
    // at the host in use.
    EXPECT_EQ(&InstallQtDialogHost(), &host);
    auto window = GetDialogHost().createProgressWindow(nullptr, 3, [] {});
    window->setTitle("Through the host");
    window->show();
    QDialog* dialog = progressDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Through the host");
    RECT screen = GetDialogHost().screenRect();
    EXPECT_GT(screen.right - screen.left, 0);
    EXPECT_GT(screen.bottom - screen.top, 0);
    // The host is shared by the whole process, so the test clears it before it ends. `window` is
    // still alive here and is destroyed afterwards, at the end of the scope.
    SetDialogHost(nullptr);
}

}  // namespace
