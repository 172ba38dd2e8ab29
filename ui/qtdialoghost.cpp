// QtDialogHost: the DialogHost of Qt programs. The quit request is noticed
// by watching the application object for Qt's quit event (QCoreApplication::
// quit, the last window closing) and through RequestQuit; Qt itself ends the
// program's event loops, so nothing needs re-posting.
#include "ui/qtdialoghost.h"

#include "ui/qtdialogform.h"
#include "ui/qtmessagebox.h"
#include "ui/qtprogress.h"
#include "ui/qtwindow.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>

// Serves the program's dialog requests with Qt windows and keeps track of whether it has been
// asked to quit. Owner handles are turned into widgets and passed to the matching Qt function. The
// quit flag is set by the event filter or by RequestQuit, is not cleared again, and is what
// pumpMessages reports.
QtDialogHost::QtDialogHost() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

QtDialogHost::~QtDialogHost() {
    // Another host may have been installed since, and must stay in place.
    if (&GetDialogHost() == this) SetDialogHost(nullptr);
}

std::unique_ptr<ProgressWindow> QtDialogHost::createProgressWindow(HWND owner, int lines,
                                                                   std::function<void()> onCancel) {
    return MakeQtProgressWindow(WidgetFromHandle(owner), lines, std::move(onCancel));
}

int QtDialogHost::messageBox(HWND owner, const char* text, const char* caption, unsigned type) {
    return ShowQtMessageBox(WidgetFromHandle(owner), text, caption, type);
}

int QtDialogHost::runDialog(HWND owner, const DialogTemplate& dialog, DialogProcedure& procedure) {
    return RunQtDialog(WidgetFromHandle(owner), dialog, procedure);
}

void QtDialogHost::messageBeep(unsigned) { QApplication::beep(); }

int QtDialogHost::pumpMessages(int limit) {
    if (limit <= 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    else
        QCoreApplication::processEvents(QEventLoop::AllEvents, limit);
    return quitRequested_ ? 1 : 0;
}

RECT QtDialogHost::screenRect() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {0, 0, 1024, 768};
    QRect r = screen->geometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void QtDialogHost::RequestQuit(int code) {
    // exit() ends the event loops without sending a quit event, so the filter would not notice
    // this request.
    quitRequested_ = true;
    QCoreApplication::exit(code);
}

bool QtDialogHost::eventFilter(QObject* watched, QEvent* event) {
    // A filter on the application object sees events for other objects too, hence the check of the
    // receiver.
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) quitRequested_ = true;
    return QObject::eventFilter(watched, event);
}

QtDialogHost& InstallQtDialogHost() {
    static QtDialogHost* host = nullptr;
    if (!host) {
        host = new QtDialogHost;
        host->setParent(QCoreApplication::instance());
        // Clearing the pointer lets a later call make a new host instead of returning a deleted
        // one.
        QObject::connect(host, &QObject::destroyed, [] { host = nullptr; });
    }
    // Done on each call, so calling again also puts this host back after another has replaced it.
    SetDialogHost(host);
    return *host;
}
