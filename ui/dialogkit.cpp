// Dialog units, upper-case edits, the button column, refusals and grouped
// radios, as the suite's dialog templates have them.
#include "ui/dialogkit.h"

#include "ui/dialog.h"
#include "ui/msgbox.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>

#include <utility>

namespace {

// Rewrites letters through the validate hook, which Qt lets alter the text it is given, so typed
// and pasted text take the same path.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& /*position*/) const override {
        for (QChar& c : input) {
            const QChar upper = c.toUpper();
            // A capital past the 8-bit range is left as typed: é (233) becomes É (201), but ÿ
            // (255) would become 376 and stays ÿ.
            if (upper.unicode() < 256) c = upper;
        }
        return Acceptable;
    }
};

}  // namespace

QSize DialogUnits(int width, int height, const QFont& font) {
    const QFontMetrics metrics(font);
    const int across = metrics.averageCharWidth(), down = metrics.height();
    // Multiplied before dividing, so only the end result is cut: with characters 6 wide and 13
    // high, 50 by 14 units give 75 by 22 pixels.
    return {width * across / 4, height * down / 8};
}

QSize DialogUnits(int width, int height) { return DialogUnits(width, height, QApplication::font()); }

QRect DialogUnitRect(int x, int y, int width, int height, const QFont& font) {
    // Corner and size are cut separately, so the right edge can fall a pixel short of x + width
    // converted at once.
    const QSize at = DialogUnits(x, y, font), size = DialogUnits(width, height, font);
    return {at.width(), at.height(), size.width(), size.height()};
}

// The edit is the validator's parent and deletes it.
void SetUpperCase(QLineEdit* edit) { edit->setValidator(new UpperCaseValidator(edit)); }

// The buttons belong to the dialog, but the layout comes back without a parent: the caller must
// add it to one.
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

void RefuseEntry(QWidget* control, const char* text, unsigned helpId) {
    if (control) control->setFocus();
    ll::ProgramBeep(MB_ICONSTOP);
    ll::ProgramMessageBox(text, MB_OK | MB_ICONSTOP, helpId);
}

QRadioButton* GroupRadio(const char* text, int controlId, QButtonGroup* group, int index, QWidget* parent) {
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(ll::ControlName(controlId));
    // The index becomes the button's id in the group; -1 would make Qt pick an id itself.
    group->addButton(radio, index);
    return radio;
}

QPushButton* IdButton(const char* text, int controlId, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(ll::ControlName(controlId));
    // In a QDialog a push button is auto-default from the start, and Enter would press it while it
    // has the focus.
    button->setAutoDefault(false);
    return button;
}
