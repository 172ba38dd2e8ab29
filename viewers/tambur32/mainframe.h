// The viewer's main frame: menu, tool bar and status bar around the view,
// one method per command, and the broadcast handler that takes in the log's
// new lines when another program announces them. Every command's enable
// rule is applied by one update pass, UpdateCommands.
#pragma once

#include "ui/qtwindow.h"
#include "viewers/tambur32/cmdline.h"
#include "viewers/tambur32/doc.h"
#include "viewers/tambur32/view.h"

#include <QMainWindow>

#include <cstdint>
#include <map>

class QAction;
class QPrinter;

// Command ids, as the suite numbers them; each QAction carries its id as data.
enum TamburCommand : int {
    ID_MESSAGES_CLEAR = 32771,
    ID_HELP_TECHSUPPORT = 32772,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
};

class CMainFrame : public QMainWindow {
public:
    CMainFrame(CTamburDoc& document, const TamburCommandLine& program, QPrinter& printer);

    CTamburView& view() { return *view_; }
    HWND handle() const { return window_.handle(); }
    QAction* action(int id) const;

    // The broadcast message: kind 3 from another process extends the document
    // and shows its end; everything else is ignored. Always answers 0.
    int OnTOVMessage(unsigned kind, intptr_t lParam);
    void UpdateCommands();

    void OnClear();
    void OnFilePrint() { view_->OnFilePrint(); }
    void OnFilePrintPreview() { view_->OnFilePrintPreview(); }
    void OnFilePrintSetup() { view_->OnFilePrintSetup(); }
    void OnAppAbout();
    void OnTechSupport();

private:
    QAction* addCommand(QMenu* menu, int id, const char* text, const char* prompt);
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();

    CTamburDoc& document_;
    const TamburCommandLine& program_;
    CTamburView* view_;
    QtWindow window_;
    std::map<int, QAction*> actions_;
};
