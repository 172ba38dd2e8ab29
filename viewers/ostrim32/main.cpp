// The version viewer: shows the version blocks of the suite's programs and
// libraries in the current directory until the user presses "OK".
#include "viewers/ostrim32/versiondlg.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    CVersionDlg dialog;
    dialog.show();
    dialog.OnInitDialog();
    return app.exec();
}
