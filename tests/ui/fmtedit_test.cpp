// The formatted edit controls typed at as a user types: the date control
// under each [intl] date order (its digit rules, the refusal of impossible
// dates, reading with today's parts), the number control's filter and range,
// masked entry refusing the edit box's own editing, attaching to a dialog,
// and the tool bar's tips. Today is Wednesday 15 March 2023.
#include "market/calendar.h"
#include "market/datetext.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/clock.h"
#include "tests/support/testhome.h"
#include "tests/ui/qtapp.h"
#include "ui/dateedit.h"
#include "ui/numedit.h"
#include "ui/toolbarex.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDockWidget>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QWizardPage>

#include <optional>
#include <string>
#include <vector>

namespace {

// Types keystrokes into the date and number edit controls and compares the text, caret, beep count
// and value read back with tables of expected results. The fixture holds the clock at one moment
// and owns the dialog that most of the controls attach to; a control shows nothing until it is
// attached, so attaching comes before typing. Press turns a string into Qt events sent straight to
// the widget, and Counted records the refusals. The date table is written once, month/day/year,
// and DateTyping rearranges its texts and caret positions for the order under test.
constexpr int64_t kToday = 1678881600;  // Wednesday 15 March 2023, 12:00 UTC

// A control that counts its beeps instead of sounding them.
template <class Edit>
class Counted : public Edit {
public:
    using Edit::cursorRect;
    // Adds up over the control's whole life, so the table tests make a new control for each case
    // to start again from 0.
    int beeps = 0;

protected:
    // The control's own calls land here because Beep is virtual in Edit; `override` stops the
    // build if that ceases to hold, where the count would otherwise stay at 0.
    void Beep() override { ++beeps; }
};

// One keystroke per character: '\b' Backspace, '<' Left, '>' Right, '~'
// Delete, '^' Ctrl+V, '|' the focus leaves; any other character is typed.
void Press(QWidget* edit, const std::string& keys) {
    for (char key : keys) {
        switch (key) {
        case '\b':
            QTest::keyClick(edit, Qt::Key_Backspace);
            break;
        case '<':
            QTest::keyClick(edit, Qt::Key_Left);
            break;
        case '>':
            QTest::keyClick(edit, Qt::Key_Right);
            break;
        case '~':
            QTest::keyClick(edit, Qt::Key_Delete);
            break;
        case '^':
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            break;
        case '|': {
            // Sent by hand, so the control need not hold the focus and no other window has to take
            // it. sendEvent returns after the event is handled, so the completed text can be
            // checked at once.
            QFocusEvent out(QEvent::FocusOut);
            QApplication::sendEvent(edit, &out);
            break;
        }
        default:
            QTest::keyClick(edit, key);
        }
    }
}

// Every control test starts here with the clock set. A control parented to dialog_ must be
// destroyed before it, or the dialog would delete an object it did not allocate; controls local to
// a test body satisfy this, since the fixture outlives the body.
class FmtEditTest : public lltest::SuiteHomeTest {
protected:
    FmtEditTest() { TOV_SetNow(kToday); }
    ~FmtEditTest() override { TOV_SetNow(0); }
    // ASSERT_TRUE needs a void function and leaves just this helper when it fails; the calling
    // test goes on. The tests that use it call it before they make a control.
    static void SetIntl(const char* iDate, const char* sDate) {
        ASSERT_TRUE(WriteProfileString("intl", "iDate", iDate));
        ASSERT_TRUE(WriteProfileString("intl", "sDate", sDate));
    }
    QDialog dialog_;
};

// ---- The date control under each date order ----

struct DateOrder {
    const char* iDate;
    // One character in the orders under test: Position counts three places for each part, two
    // digits and one separator.
    const char* sDate;
    // Holds M, D and Y once each. InOrder walks it, Position searches it, and it also ends the
    // test's name.
    const char* order;  // the parts in the order shown
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in DateOrder's namespace;
// without it a failure would print the parameter's raw bytes.
void PrintTo(const DateOrder& o, std::ostream* out) { *out << o.order; }

// The fields run day, month, year, unlike the month/day/year texts beside them: Day{3, 4, 2023} is
// 04/03/23.
struct Day {
    int day, month, year;
};

struct DateStep {
    // Naming a part and digit keeps the step independent of the order: "D0" is position 3 in MDY
    // but 0 in DMY.
    const char* at;  // caret first: "M0".."Y1" (part and digit), "start" or "end"
    const char* keys;
};

// Texts, carets and dates are written month/day/year; each order sees them in its own.
struct DateCase {
    const char* name;
    std::optional<Day> initial;  // SetBDate first; none leaves the template
    std::vector<DateStep> steps;
    const char* text;
    int beeps;
    const char* caret;        // null: not checked
    std::optional<Day> date;  // GetBDate; none is kNoDate
};

// A part left as letters reads from today, and a part with one digit reads as that digit, so "03/3
// /23" is the 3rd and "03/ 5/23" the 5th. A zero day or month reads as 1. A day too late for its
// month is cut back: "02/29/2Y" has year 2, read as 2002, a common year, and gives 28 February
// 2002. A first digit that makes the old second digit impossible blanks it without a beep (3 over
// 15 would give 35), while an impossible second digit beeps and leaves the text alone.
const DateCase kDateCases[] = {
    {"an untouched field shows the template", {}, {}, "MM/DD/YY", 0, nullptr, {}},
    {"a month alone reads with today's day and year", {}, {{"M0", "12"}}, "12/DD/YY", 0, nullptr, Day{15, 12, 2023}},
    {"leaving completes a partly typed date", {}, {{"M0", "12|"}}, "12/15/23", 0, nullptr, Day{15, 12, 2023}},
    {"a day cannot start with 4", {}, {{"D0", "4"}}, "MM/DD/YY", 1, "D0", {}},
    {"3 over a day's 5 blanks the 5", Day{15, 3, 2023}, {{"D0", "3"}}, "03/3 /23", 0, "D1", Day{3, 3, 2023}},
    {"1 over a month's 9 blanks the 9", Day{15, 9, 2023}, {{"M0", "1"}}, "1 /15/23", 0, "M1", Day{15, 1, 2023}},
    {"0 over a month's 0 blanks it; month 0 reads as 1",
     Day{17, 10, 2023},
     {{"M0", "0"}},
     "0 /17/23",
     0,
     "M1",
     Day{17, 1, 2023}},
    {"typing past the last position is dropped silently",
     Day{13, 3, 2023},
     {{"end", "<37"}},
     "03/13/23",
     0,
     "end",
     Day{13, 3, 2023}},
    {"Space fills in today", {}, {{"M0", " "}}, "03/15/23", 0, "M0", Day{15, 3, 2023}},
    {"Space completes a partly typed date", {}, {{"D0", "2 "}}, "03/02/23", 0, "D1", Day{2, 3, 2023}},
    {"year 49 is 2049", {}, {{"Y0", "49"}}, "MM/DD/49", 0, nullptr, Day{15, 3, 2049}},
    {"year 50 is 1950", {}, {{"Y0", "50"}}, "MM/DD/50", 0, nullptr, Day{15, 3, 1950}},
    {"Ctrl+V is refused", {}, {{"M0", "^"}}, "MM/DD/YY", 1, "M0", {}},
    {"a letter is refused", Day{15, 3, 2023}, {{"D0", "x"}}, "03/15/23", 1, "D0", Day{15, 3, 2023}},
    {"day 00 is refused; day 0 reads as 1", {}, {{"D0", "00"}}, "MM/0D/YY", 1, "D1", Day{1, 3, 2023}},
    {"month 00 is refused", {}, {{"M0", "00"}}, "0M/DD/YY", 1, "M1", Day{15, 1, 2023}},
    {"13 is no month", {}, {{"M0", "13"}}, "1 /DD/YY", 1, "M1", Day{15, 1, 2023}},
    {"a day's second digit may be any after 1", {}, {{"D0", "19"}}, "MM/19/YY", 0, nullptr, Day{19, 3, 2023}},
    {"32 is no day", {}, {{"D0", "32"}}, "MM/3 /YY", 1, "D1", Day{3, 3, 2023}},
    {"31 February is refused", {}, {{"M0", "02"}, {"D0", "31"}}, "02/3 /YY", 1, "D1", Day{3, 2, 2023}},
    {"31 April is refused", {}, {{"M0", "04"}, {"D0", "31"}}, "04/3 /YY", 1, "D1", Day{3, 4, 2023}},
    {"30 April is a date", {}, {{"M0", "04"}, {"D0", "30"}}, "04/30/YY", 0, nullptr, Day{30, 4, 2023}},
    {"February under a typed 31 is refused", Day{31, 1, 2023}, {{"M0", "02"}}, "01/31/23", 1, "M1", Day{31, 1, 2023}},
    {"29 February waits for the year; a common year reads the 28th",
     {},
     {{"M0", "02"}, {"D0", "29"}},
     "02/29/YY",
     0,
     nullptr,
     Day{28, 2, 2023}},
    {"29 February 2024 is a date",
     {},
     {{"M0", "02"}, {"D0", "29"}, {"Y0", "24"}},
     "02/29/24",
     0,
     nullptr,
     Day{29, 2, 2024}},
    {"29 February refuses a common year",
     {},
     {{"M0", "02"}, {"D0", "29"}, {"Y0", "23"}},
     "02/29/2Y",
     1,
     "Y1",
     Day{28, 2, 2002}},
    {"Backspace blanks the digit before the caret",
     Day{15, 3, 2023},
     {{"D1", "\b"}},
     "03/ 5/23",
     0,
     "D0",
     Day{5, 3, 2023}},
    {"Backspace at the start blanks nothing",
     Day{15, 3, 2023},
     {{"start", "\b"}},
     "03/15/23",
     0,
     "start",
     Day{15, 3, 2023}},
    {"Delete blanks the digit under the caret", Day{15, 3, 2023}, {{"D1", "~"}}, "03/1 /23", 0, "D1", Day{1, 3, 2023}},
    {"the arrows move over the digits", Day{15, 3, 2023}, {{"D0", "><2"}}, "03/25/23", 0, "D1", Day{25, 3, 2023}},
};

// Combines the fixture with the date order as parameter; the helpers translate the table's
// month/day/year notation into that order.
class DateTyping : public FmtEditTest, public ::testing::WithParamInterface<DateOrder> {
protected:
    // A text written month/day/year in the order and separator under test.
    static std::string InOrder(const std::string& mdy) {
        std::string out;
        for (const char* letter = GetParam().order; *letter; ++letter) {
            if (!out.empty()) out += GetParam().sDate;
            // The offsets 0, 3 and 6 are where month, day and year start in the table's text.
            // Under YMD with "-", "12/15/23" becomes "23-12-15". Blanks and template letters are
            // carried over like digits.
            out += mdy.substr(*letter == 'M' ? 0 : *letter == 'D' ? 3 : 6, 2);
        }
        return out;
    }
    // The position of "M0".."Y1", "start" or "end" in that order.
    static int Position(const std::string& at) {
        // The two words must be caught first, as their first letters are not parts of any order.
        if (at == "start") return 0;
        if (at == "end") return 8;
        // The part's index times three, plus the digit: "D1" under YMD is 2 * 3 + 1 = 7, and under
        // MDY 1 * 3 + 1 = 4.
        return static_cast<int>(std::string(GetParam().order).find(at[0])) * 3 + (at[1] - '0');
    }
    // Used both for the date set and for the date expected, so the two sides of the comparison go
    // through the same conversion.
    static short BusinessDay(const std::optional<Day>& d) {
        return d ? ctbday(static_cast<short>(dmy_to_j(d->day, d->month, d->year))) : kNoDate;
    }
};

// Runs the whole table once for each date order. The checks are EXPECTs, so one wrong case does
// not hide the later ones, and SCOPED_TRACE names the case that failed.
TEST_P(DateTyping, FollowsTheDigitRules) {
    SetIntl(GetParam().iDate, GetParam().sDate);
    for (const DateCase& c : kDateCases) {
        SCOPED_TRACE(c.name);
        Counted<CTOVDateEdit> edit;
        ASSERT_EQ(edit.SubclassEdit(1001, &dialog_), 1);
        if (c.initial) edit.SetBDate(BusinessDay(c.initial));
        for (const DateStep& step : c.steps) {
            // Places the caret once for each step; the keys that follow in that step rely on the
            // caret moves the control makes itself.
            edit.setCursorPosition(Position(step.at));
            Press(&edit, step.keys);
        }
        EXPECT_EQ(edit.text().toStdString(), InOrder(c.text));
        EXPECT_EQ(edit.beeps, c.beeps);
        if (c.caret) {
            EXPECT_EQ(edit.cursorPosition(), Position(c.caret));
        }
        EXPECT_EQ(edit.GetBDate(), BusinessDay(c.date));
    }
}

// The last argument names the runs by order, as in Orders/DateTyping.FollowsTheDigitRules/YMD.
// GoogleTest requires such names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Orders, DateTyping,
                         ::testing::Values(DateOrder{"0", "/", "MDY"}, DateOrder{"1", ".", "DMY"},
                                           DateOrder{"2", "-", "YMD"}),
                         [](const auto& info) { return std::string(info.param.order); });

// Both settings are unusable here: 7 is outside 0..2 and the separator is empty. The template must
// still come out with "/" between its parts.
TEST_F(FmtEditTest, DateSettingsOutOfRangeFallBackToMonthDayYear) {
    SetIntl("7", "");
    CTOVDateEdit edit;
    edit.SubclassEdit(1001, &dialog_);
    EXPECT_EQ(edit.text(), "MM/DD/YY");
}

// ---- Masked entry ----

class MaskedEntry : public FmtEditTest {
protected:
    // The base constructor has already set the clock, so GetDosDate gives 15 March 2023 here.
    MaskedEntry() {
        edit_.SubclassEdit(1001, &dialog_);
        edit_.SetBDate(GetDosDate());  // "03/15/23"
    }
    // A member of the derived class is destroyed before the base's dialog_, which keeps the child
    // going first.
    Counted<CTOVDateEdit> edit_;
};

// Six digits fill eight positions: the caret passes the separators at 2 and 5 and ends at 8,
// behind the last digit. Setting kNoDate first brings the template back.
TEST_F(MaskedEntry, TypingRunsOverTheSeparators) {
    edit_.SetBDate(kNoDate);
    edit_.setCursorPosition(0);
    Press(&edit_, "042523");
    EXPECT_EQ(edit_.text(), "04/25/23");
    EXPECT_EQ(edit_.cursorPosition(), 8);
    EXPECT_EQ(edit_.beeps, 0);
}

// Tries three ways in, the Shift+Insert key, the paste call and the insert call, and expects one
// beep from each. The clipboard holds a well-formed date, so the refusal does not depend on what
// is pasted.
TEST_F(MaskedEntry, RefusesAPasteAndKeepsItsText) {
    QApplication::clipboard()->setText("12/31/99");
    edit_.setCursorPosition(0);
    QTest::keyClick(&edit_, Qt::Key_Insert, Qt::ShiftModifier);
    edit_.paste();  // the context menu's Paste
    edit_.insert("9");
    EXPECT_EQ(edit_.text(), "03/15/23");
    EXPECT_EQ(edit_.beeps, 3);
}

// The selection covers position 2 and ends at 3, where the 1 of 15 stands. That digit is blanked
// too, the "/" stays, and the typed 1 is refused with the one beep.
TEST_F(MaskedEntry, KeepsASeparatorTypedOver) {
    edit_.setSelection(2, 1);  // a double click on the separator selects it
    Press(&edit_, "1");
    EXPECT_EQ(edit_.text(), "03/ 5/23");  // the selection was cleared up to its end
    EXPECT_EQ(edit_.beeps, 1);
    EXPECT_EQ(edit_.cursorPosition(), 2);
}

TEST_F(MaskedEntry, AClickCollapsesTheSelectionAndLeavesTheSeparator) {
    dialog_.show();
    edit_.setCursorPosition(2);
    // With the caret before position 2, its centre lies on the separator's left edge; one pixel
    // further is inside the separator. cursorRect is protected in QLineEdit, hence the using
    // declaration in Counted.
    int separator = edit_.cursorRect().center().x() + 1;
    edit_.selectAll();
    QTest::mouseClick(&edit_, Qt::LeftButton, {}, QPoint(separator, edit_.height() / 2));
    EXPECT_FALSE(edit_.hasSelectedText());
    // Position 1 is the month's second digit, the nearest digit to the left of the separator
    // clicked.
    EXPECT_EQ(edit_.cursorPosition(), 1);
}

// SetBDate still changes a read-only control; just the user's keys are ignored, and without a
// beep. The caret goes from 3 to 1, over the separator at 2.
TEST_F(MaskedEntry, AReadOnlyControlIgnoresTypingAndDeleting) {
    Counted<CTOVDateEdit> edit;
    edit.setReadOnly(true);
    edit.SubclassEdit(1002, &dialog_);
    edit.SetBDate(GetDosDate());
    edit.setCursorPosition(3);
    Press(&edit, "1~\b");
    EXPECT_EQ(edit.text(), "03/15/23");
    EXPECT_EQ(edit.beeps, 0);
    EXPECT_EQ(edit.cursorPosition(), 1);  // the caret still moves
}

// metaObject() answers with the nearest class that has the Q_OBJECT macro, so code that looks at
// class names cannot tell a date control from a number control. Giving either class its own macro
// would change this.
TEST_F(MaskedEntry, ReportsTheBaseClassAsItsRunTimeClass) {
    CTOVNumEdit number;
    EXPECT_STREQ(edit_.metaObject()->className(), "CTOVFmtEdit");
    EXPECT_STREQ(number.metaObject()->className(), "CTOVFmtEdit");
}

// ---- Attaching ----

TEST_F(FmtEditTest, AttachesOnlyToAControlHost) {
    // The hosts are declared before the loop, so a control made inside it is gone before the
    // parent it was attached to.
    QMainWindow frame;
    QWidget plain;
    QWizardPage page;
    QToolBar bar;
    QDockWidget dock;
    struct {
        const char* name;
        unsigned id;
        QWidget* parent;
        int result;
    } const cases[] = {
        {"a main window", 1001, &frame, 0}, {"a plain widget", 1001, &plain, 0}, {"no parent", 1001, nullptr, 0},
        {"id 0", 0, &dialog_, 0},           {"a dialog", 1001, &dialog_, 1},     {"a wizard page", 1001, &page, 1},
        {"a tool bar", 1001, &bar, 1},      {"a dock", 1001, &dock, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTOVDateEdit edit;
        EXPECT_EQ(edit.SubclassEdit(c.id, c.parent), c.result);
        // Called after a refused attach as well, to show that a value given to an unattached
        // control does not appear.
        edit.SetBDate(GetDosDate());
        if (c.result) {
            EXPECT_EQ(edit.parentWidget(), c.parent);
            EXPECT_EQ(edit.property("controlId").toUInt(), c.id);
            // The name is "ctrl" followed by the id. The literal serves every accepted row because
            // they all use 1001.
            EXPECT_EQ(edit.objectName(), "ctrl1001");
            EXPECT_EQ(edit.text(), "03/15/23");
        } else {
            EXPECT_EQ(edit.text(), "");  // unattached: nothing shown
            EXPECT_EQ(edit.parentWidget(), nullptr);
        }
    }
}

// ---- The number control ----

struct NumberCase {
    const char* name;
    // Goes into m_cStoreType, which decides both the characters accepted and the way the number is
    // shown.
    char storeType;
    std::optional<std::pair<float, float>> range;
    std::optional<float> initial;  // SetNumber first, caret at the end
    const char* keys;
    const char* text;
    int beeps;
    int caret;     // -1: not checked
    float number;  // GetNumber
};

// The layouts differ by store type: 'D' shows two decimals with negatives in parentheses, '4'
// shows four decimals, 'F' takes a whole number and a fraction. A refused key is dropped and
// typing goes on, so "1.5" under 'I' leaves "15". Appending 0 to 100 would make 1000, past the
// upper bound, while appending 0 to 5 makes 50, which equals its bound and is accepted.
const NumberCase kNumberCases[] = {
    {"range 0..100 refuses a keystroke making 1000", 'I', {{0, 100}}, 100, "0", "100", 1, 3, 100},
    {"range 5..50 refuses a first 2", 'I', {{5, 50}}, {}, "2", "5", 1, 0, 5},
    {"Backspace may empty the field; leaving shows the lower bound", 'I', {{5, 50}}, 30, "\b\b|", "5", 1, -1, 5},
    {"a number inside the range is typed", 'I', {{5, 50}}, 5, "0", "50", 0, 2, 50},
    {"SetNumber clamps into the range", 'I', {{0, 100}}, 250, "", "100", 0, -1, 100},
    {"'I' refuses '.'", 'I', {}, {}, "1.5", "15", 1, -1, 15},
    {"'D' shows -1.5 as (1.50)", 'D', {}, -1.5f, "", "(1.50)", 0, -1, -1.5f},
    {"'D' rewrites a typed number on leaving", 'D', {}, {}, "-2.5|", "(2.50)", 0, -1, -2.5f},
    {"'4' shows four decimals on leaving", '4', {}, {}, "1.5|", "1.5000", 0, -1, 1.5f},
    {"'F' keeps 32nds", 'F', {}, {}, "12 1/2|", "12 1/2", 0, -1, 12.5f},
    {"an empty field shows 0 on leaving", 'I', {}, {}, "|", "0", 0, -1, 0},
    {"Ctrl+V is refused", 'D', {}, {}, "1^", "1", 1, -1, 1},
    {"a letter is refused", '6', {}, {}, "1x", "1", 1, -1, 1},
};

TEST_F(FmtEditTest, NumberControlKeepsItsFilterAndRange) {
    for (const NumberCase& c : kNumberCases) {
        SCOPED_TRACE(c.name);
        Counted<CTOVNumEdit> edit;
        ASSERT_EQ(edit.SubclassEdit(1010, &dialog_), 1);
        // Set before the range and the number, since the text written for them depends on the
        // type.
        edit.m_cStoreType = c.storeType;
        // Comes before SetNumber, so that 250 meets the range 0..100 and is shown as 100.
        if (c.range) edit.SetRange(c.range->first, c.range->second);
        if (c.initial) edit.SetNumber(*c.initial);
        Press(&edit, c.keys);
        EXPECT_EQ(edit.text().toStdString(), c.text);
        EXPECT_EQ(edit.beeps, c.beeps);
        if (c.caret >= 0) {
            EXPECT_EQ(edit.cursorPosition(), c.caret);
        }
        EXPECT_FLOAT_EQ(edit.GetNumber(), c.number);
    }
}

// Goes past the keyboard filter with setText to reach values that typing or SetNumber would not
// leave, then compares the raw GetNumber with the converting reads.
TEST_F(FmtEditTest, NumberReadsClampedAndTruncated) {
    CTOVNumEdit edit;
    edit.SubclassEdit(1010, &dialog_);
    edit.m_cStoreType = '4';
    // This and the next two assignments take a float, an int and a short, which must all end in
    // the same four-decimal layout.
    edit = 2.5f;
    EXPECT_EQ(edit.text(), "2.5000");
    edit = 7;
    EXPECT_EQ(edit.text(), "7.0000");
    edit = static_cast<short>(-3);
    EXPECT_EQ(edit.text(), "-3.0000");

    edit.setText("-2.7");
    // Truncated toward zero: -2.7 gives -2, not -3.
    EXPECT_EQ(static_cast<int>(edit), -2);
    edit.setText("70000");
    // Wrapping round would have given 70000 - 65536 = 4464.
    EXPECT_EQ(static_cast<short>(edit), 32767);  // held at the type's limit

    edit.setText("250.5");
    edit.SetRange(0, 100);  // the text is not clamped now...
    EXPECT_EQ(edit.text(), "250.5");
    EXPECT_FLOAT_EQ(edit.GetNumber(), 250.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(edit), 100);  // ...only what is read
    EXPECT_EQ(static_cast<int>(edit), 100);
    float v = -1;
    // Clamp changes its argument in place: -1 becomes the lower bound 0, and the 0 returned goes
    // with a value that had to be moved.
    EXPECT_EQ(edit.Clamp(v), 0);
    EXPECT_EQ(v, 0);
}

// A value assigned before attaching is kept and shown by SubclassEdit, so callers may set values
// and attach in either order.
TEST_F(FmtEditTest, ValuesWaitUntilAttached) {
    CTOVNumEdit number;
    CTOVDateEdit date;
    number = 12;
    date.SetBDate(GetDosDate());
    EXPECT_EQ(number.text(), "");
    EXPECT_EQ(date.text(), "");
    number.SubclassEdit(1010, &dialog_);
    date.SubclassEdit(1001, &dialog_);
    EXPECT_EQ(number.text(), "12");
    EXPECT_EQ(date.text(), "03/15/23");
}

// ---- The tool bar ----

TEST(ToolBarEx, ShowsTheTipAndThePromptOfItsButtons) {
    QMainWindow frame;
    QStatusBar* status = frame.statusBar();
    // Declared after the frame so that it is destroyed first; once docked it is the frame's child,
    // and the frame would otherwise delete a local object.
    CToolBarEx bar;
    // A refused Create leaves the object usable: the same bar is created on the frame next.
    EXPECT_EQ(bar.Create(nullptr), 0);
    ASSERT_EQ(bar.Create(&frame), 1);
    EXPECT_EQ(frame.toolBarArea(&bar), Qt::TopToolBarArea);
    EXPECT_STREQ(bar.metaObject()->className(), "CToolBarEx");

    QAction* exit = bar.addAction("E&xit");
    exit->setToolTip("Exit");
    exit->setStatusTip("Exit TOV Ledgerline");
    // QToolBar makes a QToolButton for a plain action; widgetForAction is the way to reach it.
    auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(exit));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "Exit");
    // A made-up enter event, so neither a visible frame nor a real pointer is needed for the
    // prompt to reach the status bar.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(status->currentMessage(), "Exit TOV Ledgerline");
}

}  // namespace
