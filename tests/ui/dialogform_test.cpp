// A library's dialog on the Qt host: controls stand where the template puts
// them and are named by their ids, typed text keeps its limit and capitals, a
// click reaches the procedure, which may keep the dialog open, and Escape is
// the Cancel command.
#include "tests/ui/qtapp.h"
#include "ui/qtdialoghost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class Form : public DialogProcedure {
public:
    bool OnInitDialog(DialogControls& d) override {
        d.setLines(13, {"first line", "second line"});
        d.setChecked(12, true);
        return true;
    }
    int OnCommand(DialogControls& d, int id) override {
        commands.push_back(id);
        if (id == 12) d.enable(10, d.checked(12));
        if (id == IDOK && d.text(10).empty()) return 0;  // refused: stays open
        if (id == IDOK) typed = d.text(10);
        return id == IDOK || id == IDCANCEL ? id : 0;
    }
    void OnFocus(DialogControls&, int id) override { focused.push_back(id); }
    std::vector<int> commands, focused;
    std::string typed;
};

DialogTemplate Template() {
    return {"Form Caption",
            160,
            80,
            {{-1, DialogControlKind::Text, 4, 4, 40, 10, "Name:", kDlgRightAlign, 0},
             {10, DialogControlKind::Edit, 48, 4, 60, 12, "", kDlgUpperCase, 4},
             {12, DialogControlKind::CheckBox, 48, 20, 60, 10, "Enabled", 0, 0},
             {13, DialogControlKind::ListBox, 4, 34, 100, 40, "", kDlgFixedFont, 0},
             {IDOK, DialogControlKind::Button, 112, 4, 40, 14, "OK", kDlgDefault, 0},
             {IDCANCEL, DialogControlKind::Button, 112, 22, 40, 14, "Cancel", 0, 0}}};
}

TEST(QtDialogForm, TypingClickingAndEnterGoThroughTheProcedure) {
    InstallQtDialogHost();
    Form form;
    lltest::WhenShown("dialog", [](QWidget* w) {
        auto* edit = w->findChild<QLineEdit*>("10");
        auto* box = w->findChild<QCheckBox*>("12");
        auto* list = w->findChild<QListWidget*>("13");
        ASSERT_TRUE(edit && box && list);
        EXPECT_EQ(w->windowTitle(), "Form Caption");
        EXPECT_EQ(list->count(), 2);
        EXPECT_GT(edit->geometry().left(), 0);
        QTest::keyClick(w, Qt::Key_Return);  // the default button: refused while empty
        EXPECT_TRUE(w->isVisible());
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        EXPECT_FALSE(edit->isEnabled());
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        EXPECT_TRUE(edit->isEnabled());
        QApplication::setActiveWindow(w);
        edit->setFocus();
        QTest::keyClicks(edit, "abcdef");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(GetDialogHost().runDialog(nullptr, Template(), form), IDOK);
    EXPECT_EQ(form.typed, "ABCD");
    EXPECT_EQ(form.commands, (std::vector<int>{IDOK, 12, 12, IDOK}));
    EXPECT_NE(std::find(form.focused.begin(), form.focused.end(), 10), form.focused.end());
}

TEST(QtDialogForm, EscapeIsTheCancelCommand) {
    InstallQtDialogHost();
    Form form;
    lltest::WhenShown("dialog", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(GetDialogHost().runDialog(nullptr, Template(), form), IDCANCEL);
    EXPECT_EQ(form.commands, (std::vector<int>{IDCANCEL}));
}

}  // namespace
