// tambur32: the system-messages and report viewer. The event loop runs only
// when the window shows; an unattended run ends inside InitInstance.
#include "viewers/tambur32/app.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CTamburApp app;
    if (!app.InitInstance(JoinArguments(argc, argv))) return 0;
    return application.exec();
}
