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
    palette.setColor(QPalette::Window, grey);
    palette.setColor(QPalette::WindowText, black);
    palette.setColor(QPalette::Text, black);
    palette.setColor(QPalette::ButtonText, black);
    return palette;
}

SuiteProgram::SuiteProgram(void (*readDateSettings)())
    : inSuiteHome_(enterSuiteHome(readDateSettings)) {
    QApplication::setPalette(DialogPalette(), "QDialog");
    InstallQtDialogHost();
}
