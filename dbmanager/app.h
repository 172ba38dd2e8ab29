// The database manager's program object: the program base (suite home, date
// settings, dialog colours and host, broadcast, control socket), the main
// window at its saved placement, the idle work, and the placement saved at
// exit ([Dorvan] WINDOW of tov32.ini: "show,left,right,top,bottom").
#pragma once

#include "dbmanager/mainframe.h"
#include "ui/suiteprogram.h"

#include <QMetaObject>

#include <memory>
#include <string>

// The main window's placement: show command (1 normal, 2 minimised,
// 3 maximised) and the normal rectangle.
struct WindowPlacement {
    int showCmd = 1;
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The placement of a WINDOW text; fields it lacks count as 0. A rectangle
// with no width or height opens maximised, as a missing placement does.
WindowPlacement ParseWindowPlacement(const std::string& text);
std::string FormatWindowPlacement(const WindowPlacement& placement);

class CDorvanApp {
public:
    // Needs the QApplication.
    CDorvanApp();
    ~CDorvanApp();
    CDorvanApp(const CDorvanApp&) = delete;
    CDorvanApp& operator=(const CDorvanApp&) = delete;

    // Makes the main window, places and shows it, and starts the idle work.
    bool InitInstance();
    // Writes the placement when it holds a coordinate. Returns 0.
    int ExitInstance();

    // The idle work, once each time the program's event loop is about to
    // wait: the quit a close during a task asked for, the master table
    // closed, the commands updated, the task library's idle hook, the focus
    // kept in a pane. Not while a modal dialog or a pop-up runs its own loop.
    void OnIdle();

    // Keeps the window's placement for ExitInstance (the frame's close).
    void StorePlacement(const QWidget& window);

    void OnAppAbout();
    void OnTechSupport();

    CMainFrame* mainFrame() { return frame_.get(); }
    SuiteProgram& base() { return base_; }

    int m_bQuitAtIdle = 0;
    WindowPlacement m_wp;

private:
    SuiteProgram base_;
    std::unique_ptr<CMainFrame> frame_;
    QMetaObject::Connection idle_;
    bool inIdle_ = false;
};
