// Qt message boxes: each MB_* style shows its buttons, icon and default
// button, and the button the user presses (a click, Enter on the default,
// Escape) comes back as its ID* answer, also over an owner that a progress
// window keeps disabled.
#include "tests/ui/qtapp.h"
#include "ui/qtdialoghost.h"
#include "ui/qtwindow.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// Opens modal message boxes through QtDialogHost and checks both what they show and the answer
// they return. Since messageBox does not return until the box is answered, the user's part is
// scheduled first with WhenShown and runs inside the box's own event loop. There it copies the
// box's properties into Seen and then presses a button, and the test compares the copy after the
// call returns. A second test repeats the answer over a disabled owner.
enum class Press { Click, Enter, Escape };

// One style with what it must show and one way to answer it. `clicked` is {} in the rows answered
// by key, where it is not read.
struct BoxCase {
    unsigned type;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::Icon icon;
    Press press;
    QMessageBox::StandardButton clicked;  // for Press::Click
    int answer;
};

// The MB_DEFBUTTON styles count the buttons in order: with Abort, Retry and Ignore the third is
// Ignore, so Enter gives IDIGNORE. The Escape rows both have a Cancel button; in the one where No
// is the default, IDCANCEL shows that Escape does not simply take the default.
const BoxCase kCases[] = {
    {MB_OK, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::NoIcon, Press::Enter, {}, IDOK},
    {MB_OKCANCEL | MB_ICONINFORMATION,
     QMessageBox::Ok | QMessageBox::Cancel,
     QMessageBox::Ok,
     QMessageBox::Information,
     Press::Escape,
     {},
     IDCANCEL},
    {MB_OKCANCEL | MB_DEFBUTTON2,
     QMessageBox::Ok | QMessageBox::Cancel,
     QMessageBox::Cancel,
     QMessageBox::NoIcon,
     Press::Enter,
     {},
     IDCANCEL},
    {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3 | MB_ICONHAND,
     QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
     QMessageBox::Ignore,
     QMessageBox::Critical,
     Press::Enter,
     {},
     IDIGNORE},
    {MB_ABORTRETRYIGNORE, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Abort,
     QMessageBox::NoIcon, Press::Click, QMessageBox::Retry, IDRETRY},
    {MB_YESNOCANCEL | MB_ICONQUESTION, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
     QMessageBox::Question, Press::Click, QMessageBox::No, IDNO},
    {MB_YESNOCANCEL | MB_DEFBUTTON2,
     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
     QMessageBox::No,
     QMessageBox::NoIcon,
     Press::Escape,
     {},
     IDCANCEL},
    {MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION,
     QMessageBox::Yes | QMessageBox::No,
     QMessageBox::No,
     QMessageBox::Warning,
     Press::Enter,
     {},
     IDNO},
    {MB_YESNO, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::NoIcon, Press::Click,
     QMessageBox::Yes, IDYES},
    {MB_RETRYCANCEL | MB_DEFBUTTON2, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel, QMessageBox::NoIcon,
     Press::Click, QMessageBox::Retry, IDRETRY},
};

// The initial NoButton and NoIcon stand when no box appeared, so a case cannot pass on values left
// from an earlier one.
struct Seen {
    QString title, text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Must be called before messageBox. The lambda keeps references to both arguments, so they have to
// live until the box has been answered.
void answerWhenShown(const BoxCase& c, Seen& seen) {
    lltest::WhenShown("messagebox", [&c, &seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) return;
        // Everything is read before the press, because the press closes the box.
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.buttons = box->standardButtons();
        // defaultButton() gives the button object; standardButton() turns it back into the enum
        // value used in the table.
        seen.defaultButton = box->standardButton(box->defaultButton());
        seen.icon = box->icon();
        switch (c.press) {
        case Press::Click:
            QTest::mouseClick(box->button(c.clicked), Qt::LeftButton);
            break;
        case Press::Enter:
            // Sent to the box and not to a button, so the dialog itself has to find its default.
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case Press::Escape:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        }
    });
}

TEST(QtMessageBox, StylesMapToButtonsAndAnswersBack) {
    QtDialogHost host;
    for (const BoxCase& c : kCases) {
        // Prints the style in hexadecimal, as the rows have no names of their own.
        SCOPED_TRACE(testing::Message() << "type 0x" << std::hex << c.type);
        Seen seen;
        answerWhenShown(c, seen);
        // Blocks in the box's event loop; the answer scheduled above arrives from within this
        // call.
        EXPECT_EQ(host.messageBox(nullptr, "Delete the ticker?", "Confirm", c.type), c.answer);
        EXPECT_EQ(seen.title, "Confirm");
        EXPECT_EQ(seen.text, "Delete the ticker?");
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(seen.defaultButton, c.defaultButton);
        EXPECT_EQ(seen.icon, c.icon);
    }
}

TEST(QtMessageBox, AnswersOverAnOwnerDisabledByAProgressWindow) {
    QtDialogHost host;
    QWidget frame;
    frame.show();
    QtWindow owner(&frame);
    auto progress = host.createProgressWindow(owner.handle(), 3, [] {});
    progress->show();
    // In Qt, disabling a widget disables its children too, and just a child that is a window can
    // be enabled again while its parent stays disabled.
    EnableWindow(owner.handle(), 0);

    // Starts false, so the check below also fails if no box was shown.
    bool enabled = false;
    lltest::WhenShown("messagebox", [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // Has to be read while the box is open. The click that follows depends on it as well: a
        // disabled button ignores clicks, and the box would stay up.
        enabled = box->isEnabled();
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    EXPECT_EQ(host.messageBox(owner.handle(), "Stop now?", "Groups", MB_YESNO), IDNO);
    EXPECT_TRUE(enabled);
}

}  // namespace
