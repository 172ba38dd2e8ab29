// Dialog units and upper-case edits, as the suite's dialog templates have them.
#include "ui/dialogkit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

namespace {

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

QSize DialogUnits(int width, int height, const QFont& font) {
    const QFontMetrics metrics(font);
    const int across = metrics.averageCharWidth(), down = metrics.height();
    return {width * across / 4, height * down / 8};
}

QSize DialogUnits(int width, int height) { return DialogUnits(width, height, QApplication::font()); }

QRect DialogUnitRect(int x, int y, int width, int height, const QFont& font) {
    const QSize at = DialogUnits(x, y, font), size = DialogUnits(width, height, font);
    return {at.width(), at.height(), size.width(), size.height()};
}

void SetUpperCase(QLineEdit* edit) { edit->setValidator(new UpperCaseValidator(edit)); }
