// The frame's menus, bars and command handlers.
#include "viewers/tambur32/mainframe.h"

#include "platform/suiteio/message.h"
#include "ui/aboutdlg.h"
#include "ui/statuspanes.h"
#include "ui/techsupportdlg.h"

#include <QAction>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

CMainFrame::CMainFrame(CTamburDoc& document, const TamburCommandLine& program, QPrinter& printer)
    : document_(document), program_(program), view_(new CTamburView(document, program, printer, this)),
      window_(this) {
    setObjectName("mainframe");
    setWindowTitle(QString::fromLocal8Bit(program.title.c_str()));
    setCentralWidget(view_);
    buildMenus();
    buildToolBar();
    buildStatusBar();
    resize(720, 480);
}

QAction* CMainFrame::addCommand(QMenu* menu, int id, const char* text, const char* prompt) {
    QAction* action = menu->addAction(QString::fromLatin1(text));
    action->setData(id);
    action->setObjectName(QString("command%1").arg(id));
    if (prompt) action->setStatusTip(QString::fromLatin1(prompt));
    actions_[id] = action;
    return action;
}

void CMainFrame::buildMenus() {
    QMenu* messages = menuBar()->addMenu("&Messages");
    addCommand(messages, ID_MESSAGES_CLEAR, "&Clear", "Clear system messages")->setShortcut(QKeySequence("Ctrl+C"));
    messages->addSeparator();
    addCommand(messages, ID_FILE_PRINT, "&Print...", "Print system messages")->setShortcut(QKeySequence("Ctrl+P"));
    addCommand(messages, ID_FILE_PRINT_PREVIEW, "Print Pre&view", "Display printed pages on screen");
    addCommand(messages, ID_FILE_PRINT_SETUP, "P&rint Setup...", "Change the printer and printing options");
    messages->addSeparator();
    addCommand(messages, ID_APP_EXIT, "E&xit", "Quit system message viewer");
    connect(messages, &QMenu::aboutToShow, this, [this] { UpdateCommands(); });

    QMenu* view = menuBar()->addMenu("&View");
    addCommand(view, ID_VIEW_TOOLBAR, "&Toolbar", nullptr)->setCheckable(true);
    addCommand(view, ID_VIEW_STATUS_BAR, "&Status Bar", nullptr)->setCheckable(true);
    action(ID_VIEW_TOOLBAR)->setChecked(true);
    action(ID_VIEW_STATUS_BAR)->setChecked(true);

    QMenu* help = menuBar()->addMenu("&Help");
    addCommand(help, ID_HELP_TECHSUPPORT, "&Tech Support...", "How to obtain technical support");
    addCommand(help, ID_APP_ABOUT, "&About System Messages...", nullptr);

    connect(action(ID_MESSAGES_CLEAR), &QAction::triggered, this, [this] { OnClear(); });
    connect(action(ID_FILE_PRINT), &QAction::triggered, this, [this] { OnFilePrint(); });
    connect(action(ID_FILE_PRINT_PREVIEW), &QAction::triggered, this, [this] { OnFilePrintPreview(); });
    connect(action(ID_FILE_PRINT_SETUP), &QAction::triggered, this, [this] { OnFilePrintSetup(); });
    connect(action(ID_APP_EXIT), &QAction::triggered, this, [this] { close(); });
    connect(action(ID_HELP_TECHSUPPORT), &QAction::triggered, this, [this] { OnTechSupport(); });
    connect(action(ID_APP_ABOUT), &QAction::triggered, this, [this] { OnAppAbout(); });
    connect(action(ID_VIEW_STATUS_BAR), &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });
}

void CMainFrame::buildToolBar() {
    QToolBar* bar = addToolBar("Toolbar");
    bar->setObjectName("toolbar");
    bar->setMovable(false);
    bar->addAction(action(ID_MESSAGES_CLEAR));
    bar->addSeparator();
    bar->addAction(action(ID_FILE_PRINT));
    bar->addAction(action(ID_APP_ABOUT));
    connect(action(ID_VIEW_TOOLBAR), &QAction::toggled, bar, &QToolBar::setVisible);
}

void CMainFrame::buildStatusBar() {
    AddIdlePrompt(statusBar(), "Ready");
    new LockIndicators(statusBar());
}

QAction* CMainFrame::action(int id) const {
    auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void CMainFrame::UpdateCommands() {
    action(ID_MESSAGES_CLEAR)->setEnabled(CTamburDoc::ClearEnabled(document_.lineCount(), program_.fileNamed));
    action(ID_FILE_PRINT)->setEnabled(view_->PrintEnabled());
    action(ID_FILE_PRINT_PREVIEW)->setEnabled(view_->PrintEnabled());
}

int CMainFrame::OnTOVMessage(unsigned kind, intptr_t lParam) {
    if (kind != SysMsgLogChanged || IsMessageMine(lParam)) return 0;
    document_.file().Extend();
    view_->ScrollToEnd();
    view_->OnUpdate();
    UpdateCommands();
    return 0;
}

void CMainFrame::OnClear() {
    if (!CTamburDoc::ClearEnabled(document_.lineCount(), program_.fileNamed)) return;
    if (document_.OnClear(handle())) close();
}

void CMainFrame::OnAppAbout() {
    CAboutDlg dialog(this);
    dialog.exec();
}

void CMainFrame::OnTechSupport() {
    CTechSupportDlg dialog(this);
    dialog.exec();
}
