// The dialog base, the property sheet and the dialog kit's refusal: what
// DoModal returns for each way a dialog ends, a refused OnInitDialog that
// shows no window, pages that validate when left and on OK, a wizard's
// steps and buttons, and refusals in the program's box with the caption it
// set once.
#include "ui/dialog.h"
#include "platform/winmsg/dialoghost.h"
#include "tests/ui/qtapp.h"
#include "ui/dialogkit.h"
#include "ui/msgbox.h"
#include "ui/propertysheet.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cctype>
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

// A wizard page that logs each call the sheet makes, sets its buttons when
// it becomes active and answers Next, Finish and leaving from its lists
// (true once used up).
class WizardPage : public CPropertyPage {
public:
    WizardPage(CPropertySheet& sheet, const char* title, int buttons, std::vector<std::string>& log)
        : CPropertyPage(title), sheet_(sheet), buttons_(buttons), log_(log) {}
    std::vector<bool> nexts, finishes, leaves;

    void OnInitDialog() override {
        log_.push_back("init " + title().toStdString());
        SetTitle(title() + " Page");
    }
    void OnSetActive() override {
        log_.push_back("active " + title().toStdString());
        sheet_.SetWizardButtons(buttons_);
    }
    bool OnWizardNext() override { return Answer("next", nexts); }
    bool OnWizardFinish() override { return Answer("finish", finishes); }
    bool Validate() override { return Answer("leave", leaves); }

private:
    bool Answer(const char* call, std::vector<bool>& answers) {
        log_.push_back(call + (" " + title().toStdString()));
        if (answers.empty()) return true;
        const bool answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    CPropertySheet& sheet_;
    int buttons_;
    std::vector<std::string>& log_;
};

// The wizard's buttons as they show: "b" Back, "n" Next, "f" Finish, each
// in capitals when enabled and left out when hidden, "*" after the default.
std::string WizardButtons(CPropertySheet& sheet) {
    std::string shown;
    for (auto [id, mark] : {std::pair{ID_WIZBACK, 'b'}, {ID_WIZNEXT, 'n'}, {ID_WIZFINISH, 'f'}}) {
        auto* button = sheet.findChild<QPushButton*>(ll::ControlName(id));
        if (!button || !button->isVisible()) continue;
        shown += button->isEnabled() ? static_cast<char>(std::toupper(mark)) : mark;
        if (button->isDefault()) shown += '*';
    }
    return shown;
}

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

TEST(PropertySheet, AWizardStepsThroughItsPagesWithTheButtonsEachSets) {
    std::vector<std::string> log;
    CPropertySheet sheet(nullptr, "Wizard", CPropertySheet::Mode::kWizard);
    auto* first = new WizardPage(sheet, "First", PSWIZB_NEXT, log);
    auto* entry = new QLineEdit(first);
    auto* second = new WizardPage(sheet, "Second", PSWIZB_BACK | PSWIZB_NEXT, log);
    auto* last = new WizardPage(sheet, "Last", PSWIZB_BACK | PSWIZB_FINISH, log);
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{first, second, last}) sheet.AddPage(page);
    EXPECT_EQ(sheet.GetActiveIndex(), -1);  // not before the sheet opens
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(sheet.findChild<QTabWidget*>(), nullptr);
    first->nexts = {false};
    second->leaves = {false};
    last->finishes = {false};
    auto press = [&](int id) { sheet.findChild<QPushButton*>(ll::ControlName(id))->click(); };
    auto* title = sheet.findChild<QLabel*>();
    std::vector<std::string> seen;
    auto look = [&] {
        seen.push_back(std::to_string(sheet.GetActiveIndex()) + " " + title->text().toStdString() + " " +
                       WizardButtons(sheet));
    };
    auto next = [&] { press(ID_WIZNEXT); };
    auto back = [&] { press(ID_WIZBACK); };
    auto finish = [&] { press(ID_WIZFINISH); };
    // The tab order from the sheet: the pages' controls, then the buttons.
    std::vector<QObject*> order;
    auto tabOrder = [&] {
        for (QWidget* w = sheet.nextInFocusChain(); w != &sheet; w = w->nextInFocusChain())
            if (w == entry || qobject_cast<QPushButton*>(w)) order.push_back(w);
    };
    Drive(sheet, {tabOrder, look, next, look, next, look, back, look, back, look, next, look, next, look, finish, look,
                  finish});
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    std::vector<QObject*> pageFirst{entry};
    for (int id : {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, ID_WIZCANCEL})
        pageFirst.push_back(sheet.findChild<QPushButton*>(ll::ControlName(id)));
    EXPECT_EQ(order, pageFirst);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "0 First Page bN*",   // Back disabled
                        "0 First Page bN*",   // Next refused
                        "1 Second Page BN*",  // Back enabled
                        "1 Second Page BN*",  // leaving refused
                        "0 First Page bN*",   // Back
                        "1 Second Page BN*",  // Next again: no second init
                        "2 Last Page BF*",    // Finish in place of Next
                        "2 Last Page BF*",    // Finish refused: still open
                    }));
    EXPECT_EQ(log,
              (std::vector<std::string>{"init First", "active First Page", "next First Page", "next First Page",
                                        "leave First Page", "init Second", "active Second Page", "leave Second Page",
                                        "leave Second Page", "active First Page", "next First Page", "leave First Page",
                                        "active Second Page", "next Second Page", "leave Second Page", "init Last",
                                        "active Last Page", "finish Last Page", "finish Last Page"}));
}

TEST(PropertySheet, AWizardCancelledAnyWayGivesItsCancelCode) {
    struct Case {
        const char* name;
        std::function<void(CPropertySheet&)> end;
    } cases[] = {
        {"Cancel", [](CPropertySheet& s) { s.findChild<QPushButton*>(ll::ControlName(ID_WIZCANCEL))->click(); }},
        {"Escape", [](CPropertySheet& s) { QTest::keyClick(&s, Qt::Key_Escape); }},
        {"the close box", [](CPropertySheet& s) { s.close(); }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        CPropertySheet sheet(nullptr, "Wizard", CPropertySheet::Mode::kWizard);
        sheet.AddPage(new WizardPage(sheet, "Only", PSWIZB_FINISH, log));
        Drive(sheet, {[&] { c.end(sheet); }});
        EXPECT_EQ(sheet.DoModal(), ID_WIZCANCEL);
        EXPECT_EQ(log, (std::vector<std::string>{"init Only", "active Only Page"}));  // Finish never asked
    }
}
