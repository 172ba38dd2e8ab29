// The prompt dialogs and the New Ticker dialog, run modally and driven by keys
// and clicks as a user would, or checked through their OK checks; message
// boxes are answered by the headless host, which keeps what they said.
#include "dbmanager/newname.h"
#include "dbmanager/newtickerdlg.h"
#include "dbmanager/prompts.h"
#include "tests/dbmanager/dialogtest.h"
#include "tests/ui/qtapp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

using lltest::Child;
using lltest::Click;
using lltest::IsChecked;

class Dialogs : public lltest::DialogTest {};

// One run of the prompt: what the buffer holds beforehand, whether the caret is kept, the keys
// typed and what the buffer holds after OK.
struct PromptCase {
    const char* initial;
    int keepCaret;
    const char* typed;
    const char* expected;
};

// Buffer of 9 bytes: at most 8 characters come back.
const PromptCase kPromptCases[] = {
    {"", 0, "abcdefghijk", "ABCDEFGH"},  // the limit, and letters become capitals
    {"I", 1, "bm", "IBM"},               // keep-caret: typing goes on after the initial text
    {"I", 0, "bm", "BM"},                // otherwise the initial text opens selected and is replaced
};

// In the first case 11 letters are typed; 8 come back as capitals and the ninth byte is left for
// the terminator.
TEST_F(Dialogs, InputPromptReturnsTheTypedTextInCapitalsWithinTheBuffer) {
    for (const PromptCase& c : kPromptCases) {
        char buffer[9];
        std::strcpy(buffer, c.initial);
        CInputDlg dialog(nullptr, "Search", "Search for ticker:", buffer, sizeof buffer, 0);
        dialog.SetKeepCaret(c.keepCaret);
        // Set up before DoModal, which blocks until the dialog closes; the typing and the click on
        // OK happen inside that call.
        lltest::WhenShown("CInputDlg", [&](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), "Search");
            EXPECT_EQ(Child<QLabel>(w, CInputDlg::IDC_PROMPT)->text(), "Search for ticker:");
            // The case with an empty buffer is the one pictured, before anything is typed.
            if (!*c.initial) lltest::Grab(w, "inputdlg.png");
            QTest::keyClicks(Child<QLineEdit>(w, CInputDlg::IDC_INPUT), c.typed);
            Click(w, "1");
        });
        EXPECT_EQ(dialog.DoModal(), 1) << c.typed;
        EXPECT_STREQ(buffer, c.expected) << c.typed;
    }
}

// The dialog works on its own copy of the text until OK: "abc" is typed and then dropped, and the
// caller's buffer still reads "XYZ".
TEST_F(Dialogs, InputPromptCancelLeavesTheBuffer) {
    char buffer[900] = "XYZ";
    CInputDlg dialog(nullptr, "Insert Ticker Into List", "Enter ticker:", buffer, sizeof buffer, 0);
    lltest::WhenShown("CInputDlg", [](QWidget* w) {
        QTest::keyClicks(Child<QLineEdit>(w, CInputDlg::IDC_INPUT), "abc");
        Click(w, "2");
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_STREQ(buffer, "XYZ");
}

TEST_F(Dialogs, PleaseWaitShowsAtOnce) {
    CPleaseWaitDlg wait(nullptr);
    EXPECT_FALSE(wait.isVisible());
    wait.SetWaitText();
    // No event loop is run in this test, so the window has to be up by the time this call returns.
    wait.ShowNow();
    QWidget* shown = lltest::FindTopLevel("CPleaseWaitDlg");
    ASSERT_EQ(shown, &wait);
    EXPECT_EQ(shown->windowTitle(), "Please Wait...");
    EXPECT_EQ(shown->findChild<QLabel*>()->text(), "Indexing Master List");
}

// A trailing separator is dropped from an ordinary directory, but "/" stays as it is, since
// without it nothing would be left of the path.
TEST_F(Dialogs, BrowsePathReturnsTheDirectoryWithoutATrailingSeparator) {
    std::filesystem::create_directories(homeFile("data/rwk"));
    struct Case {
        std::string chosen, expected;
    };
    const Case cases[] = {{homeFile("data/rwk/"), homeFile("data/rwk")}, {"/", "/"}};
    for (const Case& c : cases) {
        CBrowsePathDlg browse("data", nullptr);  // a relative start resolves in the current directory
        browse.SetCaption("Browse RWK Path");
        browse.SetLabel("Current RWK Path:");
        lltest::WhenShown("CBrowsePathDlg", [&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Browse RWK Path");
            // absolutePath gives no trailing separator, so one is added to compare with the name
            // of the directory.
            EXPECT_EQ(dialog->directory().absolutePath().toStdString() + "/", homeFile("data/"));
            dialog->setDirectory(QString::fromStdString(c.chosen));
            // QFileDialog's accept is protected, so it is called by name as a slot.
            QMetaObject::invokeMethod(dialog, "accept");  // the Choose button
        });
        ASSERT_EQ(browse.DoModal(), 1) << c.chosen;
        EXPECT_STREQ(browse.ChosenDirectory(), c.expected.c_str());
    }
}

TEST_F(Dialogs, NewTickerOpensOnStockFirstAndThenOnTheClassChosenLast) {
    // The dialogs share this variable through the pointer they are given: a successful OK stores
    // the class in it, and the next dialog reads it when constructed. At -1 nothing has been
    // chosen yet and Stock is taken.
    int last = -1;  // as the main window starts it
    {
        CNewTickerDlg dialog(&last, nullptr);
        lltest::WhenShown("CNewTickerDlg", [](QWidget* w) {
            EXPECT_TRUE(IsChecked(w, CNewTickerDlg::IDC_STOCK));  // Stock
            QTest::keyClicks(Child<QLineEdit>(w, CNewTickerDlg::IDC_SYMBOL), "gold-a");
            Click(w, CNewTickerDlg::IDC_GROUP);  // Group
            lltest::Grab(w, "newtickerdlg.png");
            Click(w, "1");
        });
        ASSERT_EQ(dialog.DoModal(), 1);
        EXPECT_STREQ(dialog.Symbol(), "GOLD-A");
        EXPECT_EQ(dialog.Class(), ctGroup);
        EXPECT_EQ(last, ctGroup);
    }
    CNewTickerDlg again(&last, nullptr);
    // Looked at straight after construction, so the remembered class must be set there and not
    // when the dialog is shown.
    EXPECT_TRUE(IsChecked(&again, CNewTickerDlg::IDC_GROUP));
    EXPECT_FALSE(IsChecked(&again, CNewTickerDlg::IDC_STOCK));

    last = 10;  // no radio stands for it
    CNewTickerDlg none(&last, nullptr);
    for (int id = 1554; id <= 1562; ++id) EXPECT_FALSE(IsChecked(&none, std::to_string(id).c_str())) << id;
    // With a good symbol entered, the missing type is the one thing left to refuse.
    Child<QLineEdit>(&none, CNewTickerDlg::IDC_SYMBOL)->setText("IBM");
    EXPECT_FALSE(none.Validate());
    const auto shown = TakeHeadlessMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Error - You must enter a symbol type!");
    // A refused OK must not overwrite the remembered class.
    EXPECT_EQ(last, 10);
}

// A symbol that OK must turn down, the exact message, and whether the edit loses its text as a
// result.
struct Refusal {
    const char* symbol;
    const char* message;
    bool cleared;  // the edit is emptied
};

const char kPathCharacters[] = "Error - A ticker symbol must not contain / \\ : * or ?!";
// Blanks alone count as no symbol, not as a symbol with a space, and ".." gets the message about
// periods. The list name is found whatever its case, and it is the one entry whose text is
// cleared.
const Refusal kRefusals[] = {
    {"", "Error - You must enter a symbol!", false},
    {"   ", "Error - You must enter a symbol!", false},
    {"A B", "A Ticker symbol must not contain a space!", false},
    {"BRK.A", "Warning - Please use a hyphen ( '-' ) instead of a period!", false},
    {"..", "Warning - Please use a hyphen ( '-' ) instead of a period!", false},
    {"A/B", kPathCharacters, false},
    {"A\\B", kPathCharacters, false},
    {"A:B", kPathCharacters, false},
    {"A*B", kPathCharacters, false},
    {"A?B", kPathCharacters, false},
    {"WATCH", "Error - WATCH is a name of a List!", true},  // the list file is "watch.lis"
};

TEST_F(Dialogs, NewTickerRefusesWithAStopBoxAndKeepsTheFocusInTheEdit) {
    lltest::writeFile(homeFile("watch.lis"), "");
    for (const Refusal& r : kRefusals) {
        int last = -1;
        CNewTickerDlg dialog(&last, nullptr);
        auto* edit = Child<QLineEdit>(&dialog, CNewTickerDlg::IDC_SYMBOL);
        edit->setText(r.symbol);
        // The focus is put on OK first, so finding it in the edit afterwards proves that Validate
        // moved it.
        Child<QAbstractButton>(&dialog, "1")->setFocus();
        EXPECT_FALSE(dialog.Validate()) << r.symbol;
        const auto shown = TakeHeadlessMessages();
        ASSERT_EQ(shown.size(), 1u) << r.symbol;
        EXPECT_EQ(shown[0].text, r.message) << r.symbol;
        EXPECT_EQ(shown[0].type & MB_ICONMASK, MB_ICONSTOP) << r.symbol;
        EXPECT_EQ(dialog.focusWidget(), edit) << r.symbol;
        // The edit is empty if the refusal cleared it or if it was empty to begin with; the other
        // symbols stay, so the user can correct them.
        EXPECT_EQ(edit->text().isEmpty(), r.cleared || !*r.symbol) << r.symbol;
        EXPECT_EQ(last, -1) << r.symbol;
    }
}

// The counterpart of the refused "BRK.A": the hyphenated form passes without a message, and both
// the symbol and the remembered class are taken over.
TEST_F(Dialogs, NewTickerTakesTheHyphenatedSymbol) {
    int last = -1;
    CNewTickerDlg dialog(&last, nullptr);
    Child<QLineEdit>(&dialog, CNewTickerDlg::IDC_SYMBOL)->setText("BRK-A");
    Child<QAbstractButton>(&dialog, CNewTickerDlg::IDC_INDEX)->setChecked(true);  // Index
    EXPECT_TRUE(dialog.Validate());
    EXPECT_TRUE(TakeHeadlessMessages().empty());
    EXPECT_STREQ(dialog.Symbol(), "BRK-A");
    EXPECT_EQ(dialog.Class(), ctIndex);
    EXPECT_EQ(last, ctIndex);
}

// "." and ".." stand for directories, while "..." is an ordinary file name and passes. "A.B"
// passes here although the New Ticker dialog refuses a period, so this check is looser than the
// dialog's own.
TEST_F(Dialogs, NewNamesMustNameAFileOfTheirOwn) {
    for (const char* bad : {"", ".", "..", "A/B", "A\\B", "C:X", "A*", "?"}) EXPECT_EQ(IsValidNewName(bad), 0) << bad;
    for (const char* good : {"IBM", "BRK-A", "A.B", "...", "A_B"}) EXPECT_EQ(IsValidNewName(good), 1) << good;
}

}  // namespace
