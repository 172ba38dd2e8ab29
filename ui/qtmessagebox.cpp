// Message boxes in Qt. The box is stacked over its owner, not made its Qt
// child: a library may show one while its progress window keeps the owner
// disabled, and a child would be disabled with it.
#include "ui/qtmessagebox.h"

#include "platform/winmsg/dialoghost.h"
#include "ui/hostwidgets.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace {

struct Button {
    QMessageBox::StandardButton qt;
    int answer;
};

std::vector<Button> buttonsOf(unsigned type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};  // MB_OK and styles the suite does not use
    }
}

QMessageBox::Icon iconOf(unsigned type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// A box sized to its message alone leaves the window manager too little
// title bar for the caption. The box is made as wide as the caption in a
// bold face (as title bars draw it) and room for the window's icon and three
// buttons, about two lines' height each.
void KeepCaptionWhole(QMessageBox& box) {
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics title(bold);
    const int width = title.horizontalAdvance(box.windowTitle()) + 8 * title.height();
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

}  // namespace

int ShowQtMessageBox(QWidget* owner, const char* text, const char* caption, unsigned type) {
    QMessageBox box;
    box.setObjectName("messagebox");
    box.setWindowTitle(SuiteText(caption));
    box.setText(SuiteText(text));
    box.setIcon(iconOf(type));

    const std::vector<Button> buttons = buttonsOf(type);
    std::vector<QPushButton*> made;
    for (const Button& b : buttons) made.push_back(box.addButton(b.qt));
    size_t def = (type & MB_DEFMASK) >> 8;
    if (def >= made.size()) def = 0;
    box.setDefaultButton(made[def]);

    int fallback = buttons[def].answer;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].answer == IDCANCEL) {
            box.setEscapeButton(made[i]);
            fallback = IDCANCEL;
        }
    }

    KeepCaptionWhole(box);
    StackOverOwner(&box, owner);
    box.exec();
    for (size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i]) return buttons[i].answer;
    return fallback;
}
