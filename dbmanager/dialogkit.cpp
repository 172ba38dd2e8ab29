// The database manager's dialog mechanics: the button column and refusals.
#include "dbmanager/dialogkit.h"

#include "dbmanager/msgbox.h"

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Help context of the dialogs' refusal boxes.
constexpr unsigned kRefusalHelp = 170;

}  // namespace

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
    column->addStretch(1);
    return column;
}

void RefuseEntry(QWidget* control, const char* text) {
    if (control) control->setFocus();
    DorvanBeep(MB_ICONSTOP);
    DorvanMessageBox(text, MB_OK | MB_ICONSTOP, kRefusalHelp);
}
