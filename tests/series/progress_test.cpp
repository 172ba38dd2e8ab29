// The progress unit as a library compiles it: a dialog over a fake host and
// a fake owner window (placement, owner disabled while it shows, Cancel and
// quit requests, ResetCancel), and the numbered messages in the log and in
// message boxes, each library keeping its own flag.
#include "series/progress/modelessdlg.h"

#include "platform/suiteio/clock.h"
#include "platform/suiteio/log.h"
#include "tests/support/fakewindow.h"
#include "tests/support/testhome.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test builds a ModelessDlg on a tag type whose static state holds one library's cancel flag
// and message table, while a fake host stands in for the window system. The fixture installs that
// host before the test body runs. Whatever the dialog or message functions send to it lands in
// plain host fields, which the assertions read back. In the other direction, tests steer the
// dialog by setting refuse or quitPending, or by calling the saved cancel callback.
const ll::MessageText kTexts[] = {{1, "Plain text"}, {2, "Value %d of %s"}};
struct First {
    static ll::ProgressLibrary state;
};
// Has the same texts as First but separate storage, so a cancel leaking from one library to the
// other would show up here.
struct Second {
    static ll::ProgressLibrary state;
};
ll::ProgressLibrary First::state = {0, kTexts, 2};
ll::ProgressLibrary Second::state = {0, kTexts, 2};

using Owner = lltest::FakeWindow;

class FakeHost : public DialogHost {
public:
    // The cancel callback is kept so that a test can call it as a button press. A null return
    // stands for a window that could not be made, and leaves lines and press as they were.
    std::unique_ptr<ProgressWindow> createProgressWindow(HWND, int lines, std::function<void()> onCancel) override {
        if (refuse) return nullptr;
        this->lines = lines;
        press = std::move(onCancel);
        return std::make_unique<Window>(*this);
    }
    int messageBox(HWND, const char* text, const char* caption, unsigned type) override {
        shown = std::string(caption) + ": " + text;
        shownType = type;
        return IDOK;
    }
    void messageBeep(unsigned) override {}
    // Delivers no events: it records the limit asked for and answers with whatever quit state the
    // test has set.
    int pumpMessages(int limit) override {
        lastLimit = limit;
        ++polls;
        return quitPending;
    }
    RECT screenRect() const override { return {0, 0, 1000, 800}; }

    // Writes everything through to the host, so the results can still be read after the dialog has
    // destroyed its window.
    struct Window : ProgressWindow {
        explicit Window(FakeHost& h) : host(h) {}
        void setTitle(const char* text) override { host.title = text; }
        void setLine(int line, const char* text) override { host.line[line] = text; }
        void hideCancelButton() override {}
        RECT rect() const override { return {host.at.x, host.at.y, host.at.x + 200, host.at.y + 100}; }
        void move(int x, int y) override { host.at = {x, y}; }
        void show() override { host.shownWindow = true; }
        FakeHost& host;
    };

    bool refuse = false, shownWindow = false;
    int lines = 0, polls = 0, lastLimit = -1, quitPending = 0;
    unsigned shownType = 0;
    std::function<void()> press;
    std::string title, line[3], shown;
    struct {
        int x, y;
    } at{0, 0};
};

class ProgressTest : public lltest::SuiteHomeTest {
protected:
    ProgressTest() { previous = SetDialogHost(&host); }
    // Runs before the host member is destroyed, so the global pointer is never left on a dead
    // host.
    ~ProgressTest() override { SetDialogHost(previous); }
    FakeHost host;
    DialogHost* previous;
};

TEST_F(ProgressTest, CentresOverTheOwnerInsideTheScreen) {
    // The first owner's centre is (300, 250); less half the dialog, (100, 50), that gives (200,
    // 200). The second works out at (-300, -200) and is held at 0, 0. The third works out at
    // (1000, 800) and is held at (800, 700), the last place where the dialog still fits.
    struct Case {
        RECT owner;
        int x, y;
    };
    // A 200 x 100 dialog on a 1000 x 800 screen.
    for (const Case& c : {Case{{100, 100, 500, 400}, 200, 200}, Case{{-400, -300, 0, 0}, 0, 0},
                          Case{{900, 700, 1300, 1000}, 800, 700}, Case{{0, 0, 1000, 800}, 400, 350}}) {
        // Declared before the dialog so that it outlives it: the dialog's destructor enables the
        // owner again.
        Owner owner(c.owner);
        ModelessDlg<First> dialog(owner.handle());
        EXPECT_EQ(host.at.x, c.x);
        EXPECT_EQ(host.at.y, c.y);
    }
    ModelessDlg<First> unowned(nullptr);  // the screen is the reference
    EXPECT_EQ(host.at.x, 400);
    EXPECT_EQ(host.at.y, 350);
}

TEST_F(ProgressTest, OwnerIsDisabledWhileTheDialogShows) {
    Owner owner({0, 0, 100, 100});
    {
        ModelessDlg<First> dialog(owner.handle());
        EXPECT_TRUE(host.shownWindow);
        EXPECT_EQ(host.lines, 3);
        EXPECT_FALSE(owner.isEnabled());
        dialog.SetTitle("Title");
        dialog.SetLine1("one");
        dialog.SetLine2("two");
        dialog.SetLine3("three");
        EXPECT_EQ(host.title, "Title");
        EXPECT_EQ(host.line[0] + host.line[1] + host.line[2], "onetwothree");
    }
    EXPECT_TRUE(owner.isEnabled());

    host.refuse = true;  // no window: texts go nowhere, the owner stays enabled
    ModelessDlg<First> none(owner.handle());
    none.SetLine1("lost");
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(none.Canceled(), 0);
}

TEST_F(ProgressTest, CancelAndQuitSetTheLibrarysFlag) {
    ModelessDlg<First> dialog(nullptr);
    EXPECT_EQ(dialog.Canceled(), 0);
    EXPECT_EQ(host.lastLimit, 0);  // every pending event
    // Calls the callback directly, since the fake pump would never deliver a click.
    host.press();
    EXPECT_EQ(dialog.Canceled(), 1);
    EXPECT_EQ(dialog.Canceled(), 1);     // stays set without further events
    EXPECT_EQ(Second::state.cancel, 0);  // another library's flag is its own
    ModelessDlg<First>::ResetCancel();
    EXPECT_EQ(dialog.Canceled(), 0);

    host.quitPending = 1;
    EXPECT_EQ(dialog.Canceled(), 1);
    // Cleared first, or the next poll would report a quit again and hide whether the new dialog
    // reset the flag. The old dialog is still alive at this point and shares that flag.
    host.quitPending = 0;
    ModelessDlg<First> next(nullptr);  // a new dialog clears the flag
    EXPECT_EQ(next.Canceled(), 0);
}

TEST_F(ProgressTest, MessagesAreLoggedWithDateAndTime) {
    // The sum is 15:04:05 UTC; the assertions check the date and not the time of day.
    TOV_SetNow(1710504000 + 3 * 3600 + 4 * 60 + 5);  // 15 March 2024
    EXPECT_EQ(LogMessage<First>(2, 7, "seven"), 1);
    EXPECT_EQ(LogMessage<First>(99), 0);  // no such text: nothing logged
    const std::string log = lltest::readFile(TOV_LogPath());
    TOV_SetNow(0);
    EXPECT_NE(log.find("03/15/24 "), std::string::npos) << log;
    EXPECT_NE(log.find(" Value 7 of seven\r\n"), std::string::npos) << log;
    // The first newline is also the last character, so message 99 left no line of its own.
    EXPECT_EQ(log.find('\n'), log.size() - 1);  // one line

    EXPECT_EQ(ShowMessage<First>(nullptr, "Cap", 1, 0x10034u), IDOK);
    EXPECT_EQ(host.shown, "Cap: Plain text");
    // Bit 0x10000 of the requested type does not reach the host, while the low bits 0x34 do.
    EXPECT_EQ(host.shownType, 0x34u);
    // Unlike the log, a message box with an unknown number still appears, with a fallback text.
    ShowMessage<First>(nullptr, "Cap", 42, 0);
    EXPECT_EQ(host.shown, "Cap: Message not found");
}

}  // namespace
