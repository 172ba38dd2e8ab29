// dorvan32: the database manager.
#include "dbmanager/app.h"

#include <QApplication>

// Runs the Qt event loop between InitInstance and ExitInstance; a failed InitInstance exits with
// 1, skipping both.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CDorvanApp app;
    if (!app.InitInstance()) return 1;
    const int result = application.exec();
    app.ExitInstance();
    return result;
}
