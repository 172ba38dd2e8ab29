// The dialogs' shared mechanics. A dialog unit is a quarter of the average
// character width across and an eighth of the character height down.
#include "dbmanager/dialogkit.h"

#include "dbmanager/msgbox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

#include <utility>

namespace {

// Help context of the dialogs' refusal boxes.
constexpr unsigned kRefusalHelp = 170;

class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& /*position*/) const override {
        for (QChar& c : input) {
            const QChar upper = c.toUpper();
            if (upper.unicode() < 256) c = upper;
        }
        return Acceptable;
    }
};

}  // namespace

QSize DialogUnits(int width, int height) {
    const QFontMetrics metrics(QApplication::font());
    const int across = metrics.averageCharWidth(), down = metrics.height();
    return {width * across / 4, height * down / 8};
}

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

void SetUpperCase(QLineEdit* edit) { edit->setValidator(new UpperCaseValidator(edit)); }

void RefuseEntry(QWidget* control, const char* text) {
    if (control) control->setFocus();
    DorvanBeep(MB_ICONSTOP);
    DorvanMessageBox(text, MB_OK | MB_ICONSTOP, kRefusalHelp);
}
