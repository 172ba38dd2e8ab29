// QtWindow: a program's widget behind an HWND. Enabling goes to the widget
// and reports the previous state, the rectangle is the widget's, sent
// messages reach the program's handler at once and posted ones only from
// the event loop, and a handle whose widget is gone does nothing.
#include "ui/qtwindow.h"
#include "tests/ui/qtapp.h"
#include "ui/qtdialoghost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace {

TEST(QtWindowHandle, EnableWindowDisablesAndEnablesTheWidget) {
    QWidget frame;
    frame.setGeometry(50, 60, 300, 200);
    frame.show();
    QtWindow window(&frame);
    EXPECT_EQ(WidgetFromHandle(window.handle()), &frame);
    EXPECT_EQ(EnableWindow(window.handle(), 0), 0);
    EXPECT_FALSE(frame.isEnabled());
    EXPECT_EQ(IsWindowEnabled(window.handle()), 0);
    EXPECT_EQ(EnableWindow(window.handle(), 1), 1);
    EXPECT_TRUE(frame.isEnabled());

    RECT r{};
    ASSERT_EQ(GetWindowRect(window.handle(), &r), 1);
    QRect frameRect = frame.frameGeometry();
    EXPECT_EQ(r.left, frameRect.left());
    EXPECT_EQ(r.top, frameRect.top());
    EXPECT_EQ(r.right - r.left, frameRect.width());
    EXPECT_EQ(r.bottom - r.top, frameRect.height());
}

TEST(QtWindowHandle, MessagesReachTheProgramsHandler) {
    QWidget frame;
    QtWindow window(&frame);
    EXPECT_EQ(SendMessage(window.handle(), 0x400, 1, 2), 0);  // no handler yet

    std::vector<unsigned> seen;
    window.setMessageHandler([&](unsigned msg, WPARAM w, LPARAM l) {
        seen.push_back(msg);
        return static_cast<LRESULT>(w * 10 + l);
    });
    EXPECT_EQ(SendMessage(window.handle(), 0x401, 4, 2), 42);
    EXPECT_EQ(PostMessage(window.handle(), 0x402, 0, 0), 1);
    EXPECT_EQ(seen, (std::vector<unsigned>{0x401}));  // posted: not yet
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, (std::vector<unsigned>{0x401, 0x402}));
}

TEST(QtWindowHandle, PostedMessageToAWindowGoneMeanwhileIsDropped) {
    auto frame = std::make_unique<QWidget>();
    int handled = 0;
    {
        QtWindow window(frame.get());
        window.setMessageHandler([&](unsigned, WPARAM, LPARAM) { return ++handled; });
        PostMessage(window.handle(), 0x400, 0, 0);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, 0);
}

TEST(QtWindowHandle, HandleOfADestroyedWidgetDoesNothing) {
    auto frame = std::make_unique<QWidget>();
    QtWindow window(frame.get());
    window.setMessageHandler([](unsigned, WPARAM, LPARAM) { return LRESULT{1}; });
    frame.reset();
    EXPECT_EQ(WidgetFromHandle(window.handle()), nullptr);
    EXPECT_EQ(IsWindowEnabled(window.handle()), 0);
    EXPECT_EQ(SendMessage(window.handle(), 0x400, 0, 0), 0);
    RECT r{};
    GetWindowRect(window.handle(), &r);
    EXPECT_EQ(r.right - r.left, 0);
    // A progress window over it is still made, unowned.
    QtDialogHost host;
    EXPECT_TRUE(host.createProgressWindow(window.handle(), 3, [] {}));
}

}  // namespace
