// The dialog host of the Qt programs: progress windows are real modeless
// dialogs, message boxes are QMessageBoxes, and pumping runs the program's
// Qt events so its windows stay alive during long work. A quit request seen
// while pumping is remembered (every later pump reports it) and is left for
// the program's own event loop, which still ends as Qt asked.
#pragma once

#include "ui/api.h"

#include "platform/winmsg/dialoghost.h"

#include <QObject>

class TOVUI_API QtDialogHost : public QObject, public DialogHost {
public:
    // Needs the QApplication; watches it for quit requests.
    QtDialogHost();
    ~QtDialogHost() override;

    std::unique_ptr<ProgressWindow> createProgressWindow(HWND owner, int lines,
                                                         std::function<void()> onCancel) override;
    int messageBox(HWND owner, const char* text, const char* caption, unsigned type) override;
    int runDialog(HWND owner, const DialogTemplate& dialog, DialogProcedure& procedure) override;
    void messageBeep(unsigned type) override;
    // limit 0: one pass over every pending event; otherwise events for at
    // most `limit` milliseconds, returning as soon as none is pending.
    int pumpMessages(int limit) override;
    RECT screenRect() const override;

    // The program's own way to ask for the end (its Exit command while work
    // runs): marks the request and ends every running event loop of the
    // program with `code` once control gets back to it.
    void RequestQuit(int code = 0);
    bool quitRequested() const { return quitRequested_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool quitRequested_ = false;
};

// Makes a QtDialogHost, owned by the QApplication, the dialog host of the
// program; it is removed again when the application object goes. Call after
// constructing the QApplication. Returns the host (the same one when called
// again).
TOVUI_API QtDialogHost& InstallQtDialogHost();
