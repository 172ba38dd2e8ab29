// The viewer's main frame: menu, tool bar and status bar around the view,
// one method per command, and the broadcast handler that takes in the log's
// new lines when another program announces them. The menus, keys and tool
// bar come from the command table (commands.h); one update pass,
// UpdateCommands, applies every command's rule.
#pragma once

#include "ui/commandtable.h"
#include "ui/qtwindow.h"
#include "viewers/tambur32/cmdline.h"
#include "viewers/tambur32/commands.h"
#include "viewers/tambur32/doc.h"
#include "viewers/tambur32/view.h"

#include <QMainWindow>

#include <cstdint>

class QAction;
class QPrinter;
class QToolBar;

class CMainFrame : public QMainWindow {
public:
    CMainFrame(CTamburDoc& document, const TamburCommandLine& program, QPrinter& printer);

    CTamburView& view() { return *view_; }
    HWND handle() const { return window_.handle(); }
    QAction* action(int id) const { return commands_.action(id); }

    // The broadcast message: kind 3 from another process extends the document
    // and shows its end; everything else is ignored. Always answers 0.
    int OnTOVMessage(unsigned kind, intptr_t lParam);
    void UpdateCommands() { commands_.UpdateCommands(); }
    // Runs the command when its rule enables it now.
    void RunCommand(int id) { commands_.RunCommand(id); }

    void OnClear();
    void OnFilePrint() { view_->OnFilePrint(); }
    void OnFilePrintPreview() { view_->OnFilePrintPreview(); }
    void OnFilePrintSetup() { view_->OnFilePrintSetup(); }
    void OnAppExit() { close(); }
    // Toolbar and Status Bar: show the bar when hidden, hide it when shown.
    void OnViewToolBar();
    void OnViewStatusBar();
    void OnAppAbout();
    void OnTechSupport();

private:
    TamburState CurrentState();
    void buildToolBar();
    void buildStatusBar();

    CTamburDoc& document_;
    const TamburCommandLine& program_;
    CTamburView* view_;
    QtWindow window_;
    QToolBar* toolBar_ = nullptr;
    ll::CommandTable<CMainFrame, TamburRule, TamburState> commands_;
};
