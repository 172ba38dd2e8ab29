// Library dialogs on the headless host: a script plays the user, edits keep
// their limits and capitals, a procedure that keeps the dialog open is pressed
// OK and then Cancel, and centring follows the owner and the screen's edges.
#include "platform/winmsg/dialoghost.h"

#include <gtest/gtest.h>

namespace {

// A two-edit form: OK refuses an empty name (focus back to it) and otherwise
// ends with 1; the check box enables the second edit.
class NameForm : public DialogProcedure {
public:
    // The box starts checked, so the first click on it clears it and OnCommand then disables edit
    // 11.
    bool OnInitDialog(DialogControls& d) override {
        d.setText(10, "start");
        d.setChecked(12, true);
        d.setLines(13, {"a", "b"});
        return true;
    }
    int OnCommand(DialogControls& d, int id) override {
        // Recorded before any decision, so a refused OK shows up in the list too.
        commands.push_back(id);
        if (id == 12) d.enable(11, d.checked(12));
        if (id == IDOK) {
            if (d.text(10).empty()) {
                d.setFocus(10);
                // Returning 0 keeps the dialog open, while a nonzero value ends it with that
                // result.
                return 0;
            }
            name = d.text(10);
            password = d.text(11);
            return IDOK;
        }
        return id == IDCANCEL ? IDCANCEL : 0;
    }
    // The caption keeps the id of the last focused control, which lets a test read focus changes
    // from the record.
    void OnFocus(DialogControls& d, int id) override { d.setCaption("focus " + std::to_string(id)); }
    std::vector<int> commands;
    std::string name, password;
};

// The order matters: the tests index shown and ended by position, so 0 is edit 10 and 2 is the
// check box. The last number of an edit is its length limit; 5 cuts the name, while 0 lets all six
// letters of "secret" through.
DialogTemplate Form() {
    return {"Names",
            100,
            60,
            {{10, DialogControlKind::Edit, 4, 4, 60, 12, "", kDlgUpperCase, 5},
             {11, DialogControlKind::Edit, 4, 20, 60, 12, "", kDlgPassword, 0},
             {12, DialogControlKind::CheckBox, 4, 36, 60, 10, "Second", 0, 0},
             {13, DialogControlKind::ListBox, 70, 4, 26, 40, "", 0, 0},
             {IDOK, DialogControlKind::Button, 70, 46, 26, 12, "OK", kDlgDefault, 0}}};
}

TEST(HeadlessDialog, AScriptTypesClicksAndFocusesAndTheRecordKeepsWhatShowed) {
    // Drops records left by earlier tests, so the count below covers this dialog alone.
    TakeHeadlessDialogs();
    ScriptDialog({{DialogStep::Type, 10, "abcdefgh"},
                  {DialogStep::Focus, 11, ""},
                  {DialogStep::Type, 11, "secret"},
                  {DialogStep::Click, 12, ""}});
    NameForm form;
    const DialogTemplate t = Form();
    EXPECT_EQ(GetDialogHost().runDialog(nullptr, t, form), IDOK);
    EXPECT_EQ(form.name, "ABCDE");  // cut at 5, upper-cased
    EXPECT_EQ(form.password, "secret");
    // The script holds no OK; the host presses it once the steps run out.
    EXPECT_EQ(form.commands, (std::vector<int>{12, IDOK}));
    const auto dialogs = TakeHeadlessDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].caption, "focus 11");
    // The shown state is taken after OnInitDialog and before the script, hence "start" and not the
    // typed name. The ended state has the box cleared and edit 11 disabled.
    EXPECT_EQ(dialogs[0].shown[0].text, "start");
    EXPECT_TRUE(dialogs[0].shown[2].checked);
    EXPECT_EQ(dialogs[0].shown[3].lines, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(dialogs[0].ended[2].checked);
    EXPECT_FALSE(dialogs[0].ended[1].enabled);
    EXPECT_EQ(dialogs[0].result, IDOK);
}

TEST(HeadlessDialog, ARefusedOkIsFollowedByCancelAndEachDialogTakesTheNextScript) {
    TakeHeadlessDialogs();
    // Typing nothing empties the name, so OK returns 0 and the host goes on to Cancel.
    ScriptDialog({{DialogStep::Type, 10, ""}});
    ScriptDialog({{DialogStep::Click, IDCANCEL, ""}});
    NameForm first, second;
    const DialogTemplate t = Form();
    EXPECT_EQ(GetDialogHost().runDialog(nullptr, t, first), IDCANCEL);
    EXPECT_EQ(first.commands, (std::vector<int>{IDOK, IDCANCEL}));
    EXPECT_EQ(GetDialogHost().runDialog(nullptr, t, second), IDCANCEL);
    // The second script cancels by itself, so no OK is pressed.
    EXPECT_EQ(second.commands, (std::vector<int>{IDCANCEL}));
    const auto dialogs = TakeHeadlessDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].focus, 10);
}

TEST(HeadlessDialog, AProcedureThatRefusesToStartEndsItWithCancel) {
    struct Refuses : DialogProcedure {
        bool OnInitDialog(DialogControls&) override { return false; }
        // Would end the dialog with 1 if it were asked, so IDCANCEL below must come from the
        // refused start.
        int OnCommand(DialogControls&, int) override { return 1; }
    } refuses;
    EXPECT_EQ(GetDialogHost().runDialog(nullptr, Form(), refuses), IDCANCEL);
    TakeHeadlessDialogs();
}

TEST(CentredRect, CentresOverTheReferenceAndStaysOnTheScreen) {
    const RECT screen{0, 0, 800, 600};
    // The odd size shows the rounding: 100 + (201 - 50) / 2 gives left 175, and 100 + (101 - 20) /
    // 2 gives top 140.
    const RECT owner{100, 100, 301, 201};
    struct Case {
        const RECT* reference;
        int width, height;
        RECT expected;
    };
    // Centring over offRight would give left 700 and right 900, past the edge at 800, so the box
    // shifts to 600 with its width kept. offLeft is pushed to 0, 0 in the same way.
    const RECT offLeft{-300, -300, -100, -200}, offRight{700, 500, 900, 700};
    const Case cases[] = {
        {&owner, 50, 20, {175, 140, 225, 160}},
        {nullptr, 100, 100, {350, 250, 450, 350}},
        {&offLeft, 100, 50, {0, 0, 100, 50}},
        {&offRight, 200, 150, {600, 450, 800, 600}},
    };
    for (const Case& c : cases) {
        const RECT r = CentredRect(c.reference, screen, c.width, c.height);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
}

}  // namespace
