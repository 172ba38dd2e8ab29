// Start-up of the viewer, in the order the command line asks: open the file,
// make the frame, print, erase, and quit when unattended.
#include "viewers/tambur32/app.h"

#include "market/datetext.h"
#include "platform/suiteio/files.h"

CTamburApp::CTamburApp() : base_(&ReadIntlDateSettings) {}

bool CTamburApp::InitInstance(const std::string& commandLine) {
    command_ = ParseCommandLine(commandLine);
    if (!document_.OnOpenDocument(command_.file.c_str())) return false;
    frame_ = std::make_unique<CMainFrame>(document_, command_, printer_);
    base_.setMainWindow(frame_.get());
    base_.messages().addListener([this](unsigned kind, intptr_t lParam) {
        if (frame_) frame_->OnTOVMessage(kind, lParam);
    });
    const bool unattended = command_.print || command_.erase;
    if (!unattended) frame_->show();  // first, so the view knows its height
    frame_->view().OnInitialUpdate();
    frame_->UpdateCommands();
    if (command_.print) frame_->OnFilePrint();
    if (command_.erase) {
        document_.DeleteContents();
        TOV_Delete(kSystemLogName);
    }
    return !unattended;
}
