// The task progress dialog over a dialog host that the test drives: owner
// disabling per dialog, the library-wide cancel flag, the one-event poll,
// quit requests and the placement inside the screen.
#include "tasks/dlgutil.h"
#include "tests/tasks/fakehost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using lltest::FakeHost;
using lltest::FakeWindow;

TEST(TaskDialog, EachDialogRestoresOnlyTheOwnerItDisabled) {
    FakeHost host;
    FakeWindow first, second;
    auto a = std::make_unique<ModelessDlgUtil>(first.handle());
    EXPECT_FALSE(first.isEnabled());
    EXPECT_EQ(host.lineCount, 4);
    auto b = std::make_unique<ModelessDlgUtil>(second.handle(), 0);
    EXPECT_TRUE(second.isEnabled());
    second.enable(false);  // the program's own doing: not the dialog's to undo
    b.reset();
    EXPECT_FALSE(second.isEnabled());
    // A later dialog that left its owner alone does not decide for the first.
    a.reset();
    EXPECT_TRUE(first.isEnabled());
}

TEST(TaskDialog, CancelFlagIsSharedAndClearedByEachNewDialog) {
    FakeHost host;
    ModelessDlgUtil a(nullptr);
    EXPECT_EQ(a.Canceled(), 0);
    a.SetCancel();
    EXPECT_EQ(a.Canceled(), 1);
    a.ResetCancel();
    EXPECT_EQ(a.Canceled(), 0);
    host.cancelAtPoll = host.polls + 1;  // the user presses Cancel of the newest dialog
    ModelessDlgUtil b(nullptr);
    EXPECT_EQ(b.Canceled(), 1);
    EXPECT_EQ(a.Canceled(), 1);
    ModelessDlgUtil c(nullptr);
    EXPECT_EQ(a.Canceled(), 0);
    // Every poll handles at most one event.
    for (int limit : host.pumpLimits) EXPECT_EQ(limit, 1);
}

TEST(TaskDialog, AQuitRequestCancelsAndStaysForTheProgram) {
    FakeHost host;
    ModelessDlgUtil dialog(nullptr);
    host.quitAtPoll = host.polls + 2;
    EXPECT_EQ(dialog.Canceled(), 0);
    EXPECT_EQ(dialog.Canceled(), 1);
    EXPECT_EQ(dialog.Canceled(), 1);
}

TEST(TaskDialog, LinesTitleAndCancelButton) {
    FakeHost host;
    ModelessDlgUtil dialog(nullptr);
    ASSERT_EQ(dialog.isBad(), 0);
    lltest::FakeProgress& window = *host.last;
    EXPECT_TRUE(window.shown);
    dialog.SetTitle("Clearing User Codes");
    dialog.SetLine1("one");
    dialog.SetLine2("two");
    dialog.SetLine3("three");
    dialog.SetLine4("four");
    EXPECT_EQ(window.title, "Clearing User Codes");
    EXPECT_EQ(window.lines[0] + window.lines[1] + window.lines[2] + window.lines[3], "onetwothreefour");
    dialog.SetLine1(nullptr);
    EXPECT_EQ(window.lines[0], "");
    dialog.HideCancelButton();
    EXPECT_TRUE(window.cancelHidden);
}

TEST(TaskDialog, ADialogThatCannotBeMadeIsBadAndLeavesTheOwnerAlone) {
    FakeHost host;
    host.refuseWindows = true;
    FakeWindow owner;
    {
        ModelessDlgUtil dialog(owner.handle());
        EXPECT_NE(dialog.isBad(), 0);
        EXPECT_TRUE(owner.isEnabled());
        dialog.SetLine1("nothing");
        dialog.HideCancelButton();
        const int before = host.polls;
        EXPECT_EQ(dialog.Canceled(), 0);
        EXPECT_EQ(host.polls, before + 1);  // the event is still taken
    }
    EXPECT_TRUE(owner.isEnabled());
}

TEST(TaskDialog, IsCentredOverItsOwnerInsideTheScreen) {
    struct Case {
        const char* what;
        bool hasOwner;
        RECT owner, dialog;
        int x, y;
    } cases[] = {
        {"centred on the owner", true, {0, 0, 400, 300}, {0, 0, 200, 100}, 100, 100},
        {"owner off the right and bottom", true, {900, 700, 1300, 1000}, {0, 0, 200, 100}, 800, 700},
        {"owner off the left and top", true, {-500, -400, -100, -100}, {0, 0, 200, 100}, 0, 0},
        {"no owner: the screen", false, {}, {0, 0, 200, 100}, 400, 350},
        {"odd sizes truncate", true, {0, 0, 401, 301}, {0, 0, 201, 101}, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeHost host;
        host.dialogPlace = c.dialog;
        FakeWindow owner(c.owner);
        ModelessDlgUtil dialog(c.hasOwner ? owner.handle() : nullptr);
        EXPECT_EQ(host.last->place.left, c.x);
        EXPECT_EQ(host.last->place.top, c.y);
        EXPECT_EQ(host.last->place.right - host.last->place.left, c.dialog.right - c.dialog.left);
    }
}

}  // namespace
