// Start-up, idle work and exit of the database manager.
#include "dbmanager/app.h"

#include "dbmanager/commandids.h"
#include "dbmanager/masterlist.h"
#include "dbmanager/msgbox.h"
#include "market/datetext.h"
#include "market/paths.h"
#include "platform/profile/profile.h"
#include "tasks/utilities.h"
#include "ui/aboutdlg.h"
#include "ui/techsupportdlg.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

constexpr char kWindowDefault[] = "3,0,200,0,200";

// Three quarters of the available screen each way, centred on it.
QRect DefaultNormalGeometry(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) return window.geometry();
    const QRect available = screen->availableGeometry();
    QRect normal(0, 0, available.width() * 3 / 4, available.height() * 3 / 4);
    normal.moveCenter(available.center());
    return normal;
}

}  // namespace

WindowPlacement ParseWindowPlacement(const std::string& text) {
    int fields[5] = {0, 0, 0, 0, 0};
    std::istringstream in(text);
    std::string field;
    for (int i = 0; i < 5 && std::getline(in, field, ','); ++i) fields[i] = std::atoi(field.c_str());
    WindowPlacement placement{fields[0], fields[1], fields[3], fields[2], fields[4]};
    // A window of no width or height could be neither seen nor used: it
    // opens maximised, as without a placement. The rectangle stays as read.
    if (placement.right - placement.left <= 0 || placement.bottom - placement.top <= 0) placement.showCmd = 3;
    return placement;
}

std::string FormatWindowPlacement(const WindowPlacement& p) {
    char text[80];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d", p.showCmd, p.left, p.right, p.top, p.bottom);
    return text;
}

CDorvanApp::CDorvanApp() : base_(&ReadIntlDateSettings) { ll::SetMessageCaption(kDorvanTitle); }

CDorvanApp::~CDorvanApp() { QObject::disconnect(idle_); }

bool CDorvanApp::InitInstance() {
    m_bQuitAtIdle = 0;
    char window[128];
    GetPrivateProfileString("Dorvan", "WINDOW", kWindowDefault, window, sizeof window, GetProfileName());
    m_wp = ParseWindowPlacement(window);

    frame_ = std::make_unique<CMainFrame>(*this);
    base_.setMainWindow(frame_.get());
    base_.messages().addListener([this](unsigned kind, intptr_t handle) {
        if (frame_) frame_->OnTOVMessage(kind, handle);
    });

    if (m_wp.showCmd == 1) {
        frame_->move(m_wp.left, m_wp.top);
        frame_->resize(m_wp.right - m_wp.left, m_wp.bottom - m_wp.top);
    } else {
        // A window opened maximised or minimised gets the normal rectangle a
        // new window has (the saved one belongs to no window shown): Restore
        // then shows it, and prompts that come before the window manager
        // has maximised the window are centred where it will be.
        frame_->setGeometry(DefaultNormalGeometry(*frame_));
    }
    if (m_wp.showCmd == 3)
        frame_->showMaximized();
    else if (m_wp.showCmd == 2)
        frame_->showMinimized();
    else
        frame_->show();

    if (!frame_->masterList().Opened()) PostMessage(frame_->FrameWindow(), WM_MISSING_MASTER, 0, 0);
    idle_ = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                             [this] { OnIdle(); });
    return true;
}

int CDorvanApp::ExitInstance() {
    if (m_wp.left || m_wp.right || m_wp.top || m_wp.bottom)
        WritePrivateProfileString("Dorvan", "WINDOW", FormatWindowPlacement(m_wp).c_str(), GetProfileName());
    return 0;
}

void CDorvanApp::OnIdle() {
    // A modal dialog or a pop-up menu runs its own loop: that is not the
    // program's idle time.
    if (inIdle_ || !frame_ || QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
    inIdle_ = true;
    if (m_bQuitAtIdle) {
        // Ends the loop without closing the windows once more: a close
        // confirmed during a task writes none of the frame's settings.
        QCoreApplication::exit(0);
    } else {
        frame_->OnIdleUpdate();
        ProcessDllIdle();
        frame_->FixFocus();
    }
    inIdle_ = false;
}

void CDorvanApp::StorePlacement(const QWidget& window) {
    m_wp.showCmd = window.isMinimized() ? 2 : window.isMaximized() ? 3 : 1;
    const QRect normal = m_wp.showCmd == 1 ? QRect(window.pos(), window.size()) : window.normalGeometry();
    m_wp.left = normal.left();
    m_wp.top = normal.top();
    m_wp.right = normal.left() + normal.width();
    m_wp.bottom = normal.top() + normal.height();
}

void CDorvanApp::OnAppAbout() {
    CAboutDlg dialog(frame_.get());
    dialog.DoModal();
}

void CDorvanApp::OnTechSupport() {
    CTechSupportDlg dialog(frame_.get());
    dialog.DoModal();
}
