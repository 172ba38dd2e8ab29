// The headless dialog host: message boxes take scripted answers first, then
// their default button; what was shown can be read back; progress windows
// keep their size when moved; an installed host replaces it until removed.
#include "platform/winmsg/dialoghost.h"

#include "tests/support/testhome.h"

#include <gtest/gtest.h>

namespace {

// Checks the dialog host that GetDialogHost returns, first the headless one and then a
// replacement. Scripted answers and recorded messages live in the host's shared state, so the
// fixture empties both before each test. Boxes use up the scripted answers first, and after that
// the type alone decides. Taking the record also clears it, which lets a test count just its own
// boxes.
class HeadlessHostTest : public lltest::SuiteHomeTest {
protected:
    void SetUp() override {
        ScriptMessageBoxAnswers({});
        TakeHeadlessMessages();
    }
};

struct DefaultCase {
    unsigned type;
    int answer;
};

TEST_F(HeadlessHostTest, UnscriptedBoxTakesItsDefaultButton) {
    // Style, default button and icon share one value, and the icon must not change the answer:
    // MB_YESNOCANCEL with MB_DEFBUTTON3 and a question icon still gives the third button,
    // IDCANCEL.
    const DefaultCase cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_DEFBUTTON2, IDOK},  // a default past the last button is the first
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_ABORTRETRYIGNORE, IDABORT},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
        {MB_YESNOCANCEL, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONQUESTION, IDCANCEL},
        {MB_YESNO | MB_ICONEXCLAMATION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_RETRYCANCEL | MB_DEFBUTTON2 | MB_ICONHAND, IDCANCEL},
        {0x7, IDOK},                // a style the suite does not use: OK only
        {MB_YESNO | 0x300, IDYES},  // an unknown default button: the first
    };
    for (const DefaultCase& c : cases)
        EXPECT_EQ(GetDialogHost().messageBox(nullptr, "text", "caption", c.type), c.answer) << "type " << c.type;
}

TEST_F(HeadlessHostTest, ScriptedAnswersComeFirstInOrderThenDefaults) {
    // Two answers for four boxes: the third and fourth fall back to their defaults, IDNO and IDOK.
    ScriptMessageBoxAnswers({IDNO, IDCANCEL});
    DialogHost& host = GetDialogHost();
    EXPECT_EQ(host.messageBox(nullptr, "one", "A", MB_YESNO), IDNO);
    EXPECT_EQ(host.messageBox(nullptr, "two", "B", MB_OK), IDCANCEL);  // taken as scripted, unchecked
    EXPECT_EQ(host.messageBox(nullptr, "three", nullptr, MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(host.messageBox(nullptr, nullptr, "D", MB_OKCANCEL), IDOK);

    std::vector<HeadlessMessage> shown = TakeHeadlessMessages();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].caption, "A");
    EXPECT_EQ(shown[0].text, "one");
    EXPECT_EQ(shown[0].type, static_cast<unsigned>(MB_YESNO));
    // A null caption or text is recorded as an empty string.
    EXPECT_EQ(shown[2].caption, "");
    EXPECT_EQ(shown[3].text, "");
    EXPECT_TRUE(TakeHeadlessMessages().empty());
}

TEST_F(HeadlessHostTest, ProgressWindowMovesKeepingItsSize) {
    bool cancelled = false;
    // The callback refers to the local flag, which is declared before the window and so outlives
    // it.
    auto window = GetDialogHost().createProgressWindow(nullptr, 3, [&] { cancelled = true; });
    ASSERT_TRUE(window);
    window->setTitle(nullptr);
    // Three lines make 0 to 2 valid; the calls on either side of that range, and the null texts,
    // must simply be survived.
    window->setLine(-1, "ignored");
    window->setLine(3, "past the last line");
    window->setLine(0, nullptr);
    RECT before = window->rect();
    window->move(-5, 40);
    RECT after = window->rect();
    EXPECT_EQ(after.left, -5);
    EXPECT_EQ(after.top, 40);
    // Only the size is compared with the old rectangle, since the position was just changed.
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    EXPECT_EQ(GetDialogHost().pumpMessages(0), 0);
    EXPECT_FALSE(cancelled);
}

class CountingHost : public DialogHost {
public:
    int boxes = 0;
    std::unique_ptr<ProgressWindow> createProgressWindow(HWND, int, std::function<void()>) override { return nullptr; }
    // IDRETRY is no button of an MB_OK box, so getting it proves that this host answered.
    int messageBox(HWND, const char*, const char*, unsigned) override { return ++boxes, IDRETRY; }
    void messageBeep(unsigned) override {}
    int pumpMessages(int) override { return 1; }
    RECT screenRect() const override { return {0, 0, 10, 10}; }
};

TEST_F(HeadlessHostTest, InstalledHostServesUntilRemoved) {
    CountingHost mine;
    // A null result stands for the built-in headless host, which was serving until now.
    EXPECT_EQ(SetDialogHost(&mine), nullptr);
    EXPECT_EQ(&GetDialogHost(), &mine);
    EXPECT_EQ(GetDialogHost().messageBox(nullptr, "x", "y", MB_OK), IDRETRY);
    // The host is a local object, so it must be removed before the test returns.
    EXPECT_EQ(SetDialogHost(nullptr), &mine);
    EXPECT_EQ(GetDialogHost().messageBox(nullptr, "x", "y", MB_OK), IDOK);
    EXPECT_EQ(mine.boxes, 1);
    // Only the box shown after the removal reached the headless record.
    EXPECT_EQ(TakeHeadlessMessages().size(), 1u);
}

}  // namespace
