// The base every Qt program of the suite starts from: made right after the
// QApplication, it puts the program in the suite home, reads the user's date
// settings, sets the dialog colours, installs the Qt dialog host, delivers
// the broadcast message on the program's thread and answers the application
// manager's control socket for the main window.
#pragma once

#include "ui/api.h"

#include "ui/broadcast.h"
#include "ui/control.h"

#include <QPalette>

class QWidget;

// Dialogs and message boxes: grey background (192, 192, 192), black text,
// disabled text grey (128, 128, 128).
TOVUI_API QPalette DialogPalette();

class TOVUI_API SuiteProgram {
public:
    // Needs the QApplication. The program passes the date unit's
    // ReadIntlDateSettings (the base links no part of the data model); it is
    // run once the suite home is the current directory.
    explicit SuiteProgram(void (*readDateSettings)());
    SuiteProgram(const SuiteProgram&) = delete;
    SuiteProgram& operator=(const SuiteProgram&) = delete;

    // False when the suite home could not be made the current directory.
    bool inSuiteHome() const { return inSuiteHome_; }

    // The window that the control socket's "activate" and "close" act on.
    void setMainWindow(QWidget* window) { control_.setMainWindow(window); }

    TOVMessageNotifier& messages() { return messages_; }
    ControlServer& control() { return control_; }

private:
    bool inSuiteHome_ = false;
    TOVMessageNotifier messages_;
    ControlServer control_;
};
