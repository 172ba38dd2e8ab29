// The dialog base, the property sheet and the dialog kit's refusal: what
// DoModal returns for each way a dialog ends, a refused OnInitDialog that
// shows no window, pages that validate when left and on OK, and refusals
// in the program's box with the caption it set once.
#include "ui/dialog.h"
#include "platform/winmsg/dialoghost.h"
#include "tests/ui/qtapp.h"
#include "ui/dialogkit.h"
#include "ui/msgbox.h"
#include "ui/propertysheet.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace {

class ProbeDialog : public CDialog {
public:
    bool init = true;
    std::vector<bool> validations;  // answers of Validate, in turn; true once used up
    int shown = 0;

protected:
    bool OnInitDialog() override { return init; }
    bool Validate() override {
        if (validations.empty()) return true;
        const bool answer = validations.front();
        validations.erase(validations.begin());
        return answer;
    }
    void showEvent(QShowEvent* event) override {
        ++shown;
        CDialog::showEvent(event);
    }
};

// Runs the steps from the dialog's event loop, one after the other.
void Drive(QDialog& dialog, std::vector<std::function<void()>> steps) {
    QTimer::singleShot(0, &dialog, [&dialog, steps] {
        for (const auto& step : steps) {
            step();
            QApplication::processEvents();
        }
    });
}

class ProbePage : public CPropertyPage {
public:
    using CPropertyPage::CPropertyPage;
    std::vector<bool> validations;
    int activations = 0;
    bool Validate() override {
        if (validations.empty()) return true;
        const bool answer = validations.front();
        validations.erase(validations.begin());
        return answer;
    }
    void OnSetActive() override { ++activations; }
};

}  // namespace

TEST(Dialog, DoModalReturnsTheCodeEachWayOfEndingGives) {
    struct Case {
        const char* name;
        std::vector<bool> validations;
        std::function<void(CDialog&)> end;
        int code;
    } cases[] = {
        {"OK", {}, [](CDialog& d) { d.accept(); }, 1},
        {"OK refused, then taken",
         {false},
         [](CDialog& d) {
             d.accept();
             d.accept();
         },
         1},
        {"Cancel", {}, [](CDialog& d) { d.reject(); }, 2},
        {"Escape", {}, [](CDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 2},
        {"the close box", {}, [](CDialog& d) { d.close(); }, 2},
        {"code 1165", {}, [](CDialog& d) { d.EndDialog(1165); }, 1165},
        {"code 1201", {}, [](CDialog& d) { d.EndDialog(1201); }, 1201},
        {"code 32843", {}, [](CDialog& d) { d.EndDialog(32843); }, 32843},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeDialog dialog;
        dialog.validations = c.validations;
        Drive(dialog, {[&] { c.end(dialog); }});
        EXPECT_EQ(dialog.DoModal(), c.code);
        EXPECT_EQ(dialog.shown, 1);
        EXPECT_TRUE(dialog.validations.empty());  // OK asked Validate each time
    }
}

TEST(Dialog, ARefusedInitDialogShowsNoWindowAndCancels) {
    ProbeDialog dialog;
    dialog.init = false;
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(dialog.shown, 0);
}

TEST(PropertySheet, APageValidatesWhenLeftAndTheActivePageOnOK) {
    CPropertySheet sheet(nullptr, "Sheet");
    auto* first = new ProbePage("First");
    auto* second = new ProbePage("Second");
    sheet.AddPage(first);
    sheet.AddPage(second);
    first->validations = {false};
    second->validations = {false};
    auto* tabs = sheet.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(first->activations, 1);
    std::vector<int> seen;
    Drive(sheet, {
                     [&] { tabs->setCurrentIndex(1); },  // refused: the first page stays
                     [&] {
                         seen = {sheet.GetActiveIndex(), tabs->currentIndex()};
                     },
                     [&] { tabs->tabBar()->setCurrentIndex(1); },  // taken
                     [&] {
                         seen.push_back(sheet.GetActiveIndex());
                         seen.push_back(tabs->currentIndex());
                     },
                     [&] { sheet.findChild<QPushButton*>("1")->click(); },  // the second page refuses
                     [&] { seen.push_back(sheet.isVisible()); },
                     [&] { sheet.findChild<QPushButton*>("1")->click(); },
                 });
    EXPECT_EQ(sheet.DoModal(), 1);
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 1, 1}));
    EXPECT_EQ(first->activations, 1);
    EXPECT_EQ(second->activations, 1);
    EXPECT_FALSE(sheet.SetActivePage(2));
    EXPECT_EQ(sheet.GetPage(1), second);
    EXPECT_EQ(sheet.findChild<QPushButton*>("57670")->isEnabled(), false);
}

TEST(DialogKit, ARefusalBeepsFocusesTheControlAndShowsTheProgramsBox) {
    SetDialogHost(nullptr);
    TakeHeadlessMessages();
    ll::SetMessageCaption("The Program");
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* edit = new QLineEdit(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    RefuseEntry(edit, "Error - No!");
    const std::vector<HeadlessMessage> shown = TakeHeadlessMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "The Program");
    EXPECT_EQ(shown[0].text, "Error - No!");
    EXPECT_EQ(shown[0].type, unsigned(MB_OK | MB_ICONSTOP));
    EXPECT_TRUE(edit->hasFocus());
    ll::SetMessageCaption(nullptr);
}
