// Window handles: a live window answers through its object, a null or dead
// handle fails every call with 0 and touches nothing, and a handle is never
// handed to a later window.
#include "platform/winmsg/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct FakeWindow : WindowObject {
    bool enabled = true;
    RECT box{10, 20, 110, 70};
    std::vector<unsigned> received;
    void enable(bool on) override { enabled = on; }
    bool isEnabled() const override { return enabled; }
    RECT rect() const override { return box; }
    LRESULT message(unsigned msg, WPARAM wParam, LPARAM lParam) override {
        received.push_back(msg);
        return static_cast<LRESULT>(wParam + lParam);
    }
};

TEST(WindowHandle, LiveWindowAnswersThroughItsObject) {
    FakeWindow w;
    EXPECT_EQ(IsWindow(w.handle()), 1);
    EXPECT_EQ(WindowFromHandle(w.handle()), &w);
    RECT r{};
    ASSERT_EQ(GetWindowRect(w.handle(), &r), 1);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.bottom, 70);
    EXPECT_EQ(SendMessage(w.handle(), 0x400, 2, 3), 5);
    EXPECT_EQ(PostMessage(w.handle(), 0x401, 0, 0), 1);
    EXPECT_EQ(w.received, (std::vector<unsigned>{0x400, 0x401}));
    EXPECT_EQ(GetWindowRect(w.handle(), nullptr), 0);
}

TEST(WindowHandle, EnableWindowReturnsWhetherItWasDisabled) {
    FakeWindow w;
    EXPECT_EQ(EnableWindow(w.handle(), 0), 0);  // was enabled
    EXPECT_FALSE(w.enabled);
    EXPECT_EQ(IsWindowEnabled(w.handle()), 0);
    EXPECT_EQ(EnableWindow(w.handle(), 0), 1);  // already disabled
    EXPECT_EQ(EnableWindow(w.handle(), 1), 1);
    EXPECT_TRUE(w.enabled);
    EXPECT_EQ(EnableWindow(w.handle(), 5), 0);  // any nonzero enables
    EXPECT_EQ(IsWindowEnabled(w.handle()), 1);
}

TEST(WindowHandle, NullAndDeadHandlesFailCleanly) {
    auto gone = std::make_unique<FakeWindow>();
    HWND dead = gone->handle();
    gone.reset();
    FakeWindow later;  // must not inherit the dead handle
    EXPECT_NE(later.handle(), dead);

    for (HWND h : {static_cast<HWND>(nullptr), dead}) {
        RECT r{1, 2, 3, 4};
        EXPECT_EQ(IsWindow(h), 0);
        EXPECT_EQ(WindowFromHandle(h), nullptr);
        EXPECT_EQ(EnableWindow(h, 0), 0);
        EXPECT_EQ(IsWindowEnabled(h), 0);
        EXPECT_EQ(GetWindowRect(h, &r), 0);
        EXPECT_EQ(r.left, 1);  // untouched
        EXPECT_EQ(SendMessage(h, 0x400, 1, 1), 0);
        EXPECT_EQ(PostMessage(h, 0x400, 1, 1), 0);
    }
    EXPECT_TRUE(later.received.empty());
    EXPECT_TRUE(later.enabled);
}

}  // namespace
