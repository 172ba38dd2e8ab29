// The database manager's dialog mechanics: the button column, refusals and grouped radios.
#include "dbmanager/dialogkit.h"

#include "dbmanager/msgbox.h"

#include <QDialog>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Help context of the dialogs' refusal boxes.
constexpr unsigned kRefusalHelp = 170;

}  // namespace

// The column comes back without a parent layout, so the caller has to add it to its own. The
// buttons belong to the dialog and carry their ids as object names.
QBoxLayout* DialogButtons(QDialog* dialog) {
    auto* column = new QVBoxLayout;
    for (const auto& [text, id] : {std::pair{"OK", 1}, std::pair{"Cancel", 2}, std::pair{"Help", 57670}}) {
        auto* button = new QPushButton(text, dialog);
        button->setObjectName(QString::number(id));
        column->addWidget(button);
        if (id == 1) {
            button->setDefault(true);
            QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
        } else if (id == 2) {
            QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::reject);
        } else {
            button->setEnabled(false);  // as the Help commands are: there is no help file
        }
    }
    // The stretch stays the last entry, at index 3; a caller inserting at 3 gets its button just
    // below Help.
    column->addStretch(1);
    return column;
}

// The focus moves before the box opens, so the user returns to the control at fault. A null
// control skips that step only.
void RefuseEntry(QWidget* control, const char* text) {
    if (control) control->setFocus();
    DorvanBeep(MB_ICONSTOP);
    DorvanMessageBox(text, MB_OK | MB_ICONSTOP, kRefusalHelp);
}

// The index is what the group's checkedId later returns, so callers can use it directly as an
// array index.
QRadioButton* GroupRadio(const char* text, int controlId, QButtonGroup* group, int index, QWidget* parent) {
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(QString::number(controlId));
    group->addButton(radio, index);
    return radio;
}

QPushButton* IdButton(const char* text, int controlId, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(controlId));
    button->setAutoDefault(false);
    return button;
}
