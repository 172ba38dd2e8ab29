// The frame's menus, bars and command handlers.
#include "viewers/tambur32/mainframe.h"

#include "platform/suiteio/message.h"
#include "ui/aboutdlg.h"
#include "ui/statuspanes.h"
#include "ui/techsupportdlg.h"

#include <QAction>
#include <QStatusBar>
#include <QToolBar>

// Builds the window around the view and connects the command table to the document's state.
// Commands run as methods of this class, either here or passed on to the view, while a log
// broadcast enters through OnTOVMessage. Both the document and the command line are held by
// reference and must outlive the frame. The tool bar has to exist before the first UpdateCommands,
// because CurrentState reads it.
CMainFrame::CMainFrame(CTamburDoc& document, const TamburCommandLine& program, QPrinter& printer)
    : document_(document),
      program_(program),
      view_(new CTamburView(document, program, printer, this)),
      window_(this),
      commands_(
          *this, TamburCommands(), &RuleEnables, [this] { return CurrentState(); }, &RuleChecks) {
    setObjectName("mainframe");
    setWindowTitle(QString::fromLocal8Bit(program.title.c_str()));
    setCentralWidget(view_);
    commands_.BuildMenus();
    buildToolBar();
    buildStatusBar();
    UpdateCommands();
    resize(720, 480);
}

void CMainFrame::buildToolBar() {
    toolBar_ = addToolBar("Toolbar");
    toolBar_->setObjectName("toolbar");
    toolBar_->setMovable(false);
    commands_.BuildToolBar(*toolBar_, TamburToolBar());
}

void CMainFrame::buildStatusBar() {
    AddIdlePrompt(statusBar(), "Ready");
    new LockIndicators(statusBar());
}

TamburState CMainFrame::CurrentState() {
    TamburState s;
    s.lineCount = document_.lineCount();
    s.fileNamed = program_.fileNamed;
    // Hidden only when a command hid it: a frame not yet shown keeps its bars.
    s.toolBarShown = !toolBar_->isHidden();
    s.statusBarShown = !statusBar()->isHidden();
    return s;
}

// Tests isHidden rather than isVisible, which is also false while the frame itself is not shown.
void CMainFrame::OnViewToolBar() { toolBar_->setVisible(toolBar_->isHidden()); }

void CMainFrame::OnViewStatusBar() { statusBar()->setVisible(statusBar()->isHidden()); }

int CMainFrame::OnTOVMessage(unsigned kind, intptr_t lParam) {
    // The program's own broadcasts are skipped; CTamburDoc::OnClear posts this same kind.
    if (kind != SysMsgLogChanged || IsMessageMine(lParam)) return 0;
    // Extend comes first, since scrolling and the command rules read the new line count. Going
    // from 0 to some lines can enable Clear and Print.
    document_.file().Extend();
    view_->ScrollToEnd();
    view_->OnUpdate();
    UpdateCommands();
    return 0;
}

void CMainFrame::OnClear() {
    if (!CTamburDoc::ClearEnabled(document_.lineCount(), program_.fileNamed)) return;
    // Answering No leaves the window open with the document untouched.
    if (document_.OnClear(handle())) close();
}

void CMainFrame::OnAppAbout() {
    CAboutDlg dialog(this);
    dialog.DoModal();
}

void CMainFrame::OnTechSupport() {
    CTechSupportDlg dialog(this);
    dialog.DoModal();
}
