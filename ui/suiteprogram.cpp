// Program start-up shared by the suite's Qt programs. The current directory
// is the suite home from here on, so the suite's bare file names resolve there.
#include "ui/suiteprogram.h"

#include "platform/suiteio/home.h"
#include "ui/qtdialoghost.h"

#include <QApplication>

#include <unistd.h>

namespace {

bool enterSuiteHome(void (*readDateSettings)()) {
    bool moved = chdir(TOV_SuiteHome().c_str()) == 0;
    if (readDateSettings) readDateSettings();
    return moved;
}

}  // namespace

QPalette DialogPalette() {
    QPalette palette = QApplication::palette();
    const QColor grey(192, 192, 192), black(0, 0, 0);
    // Disabled text keeps a grey of its own: the style's (190, 190, 190)
    // would vanish on this background, so it takes the grey the suite's
    // platform drew disabled text with on it.
    const QColor greyText(128, 128, 128);
    palette.setColor(QPalette::Window, grey);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, black);
        palette.setColor(QPalette::Inactive, role, black);
        palette.setColor(QPalette::Disabled, role, greyText);
    }
    return palette;
}

SuiteProgram::SuiteProgram(void (*readDateSettings)()) : inSuiteHome_(enterSuiteHome(readDateSettings)) {
    QApplication::setPalette(DialogPalette(), "QDialog");
    InstallQtDialogHost();
}
