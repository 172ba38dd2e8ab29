// The Qt side of "commhost setup": the call runs with a QApplication and the
// Qt dialog host installed; its result is the entry's.
#include "tools/commhost/qtsetup.h"

#include "platform/base/export.h"
#include "ui/qtdialoghost.h"

#include <QApplication>

extern "C" LL_EXPORT int CommHostOnQtDialogHost(int argc, char** argv, int (*call)(void*), void* context) {
    QApplication app(argc, argv);
    InstallQtDialogHost();
    return call(context);
}
