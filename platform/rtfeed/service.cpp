// The service functions: thin calls into the process's one session, and
// the set-up, whose form comes from the dialog host.
#include "platform/rtfeed/rtservice.h"

#include "platform/rtfeed/internal/session.h"
#include "platform/rtfeed/internal/settings.h"
#include "platform/winmsg/dialoghost.h"

#include <algorithm>
#include <cstring>

namespace {

// Gives callers plain functions over a single shared Session, so connection state, the error
// procedure and the event descriptor are common to the whole process. The set-up stands apart from
// it: RTServiceSetup reads the settings, lets SetupForm change that local copy, and the form
// writes them back on OK. Nothing in the set-up path touches the session.
ll::feed::Session& session() { return ll::feed::Session::Get(); }

const char kSetupCaption[] = "Real-Time Service Setup";

}  // namespace

int RTServiceConnect(int kind) { return session().Connect(kind); }

// The argument is ignored; the status returned is read after the disconnect.
int RTServiceDisconnect(int) {
    session().Disconnect();
    return session().Status();
}

int RTServiceIsConnected() { return session().Connected() ? 1 : 0; }

int RTGetConnectionStatus() { return session().Status(); }

int RTServiceShouldRunSetup() { return ll::feed::ReadFeedSettings().complete ? 0 : 1; }

namespace {

// The set-up form: the feed server (a recorded session file or "simulate") and
// the user name. OK keeps the form up while what was entered cannot be served.
class SetupForm : public DialogProcedure {
public:
    // Keeps a reference, so the settings must outlive the form; RTServiceSetup holds both as
    // locals, settings first.
    explicit SetupForm(ll::feed::FeedSettings& settings) : settings_(settings) {}
    bool OnInitDialog(DialogControls& dialog) override {
        dialog.setText(IDC_RTSETUP_SERVER,
                       settings_.source == ll::feed::kReplay ? settings_.replay : ll::feed::kSimulate);
        dialog.setText(IDC_RTSETUP_USER, settings_.user);
        return true;
    }
    // Returning 0 leaves the dialog open, and a button's id ends it with that result.
    int OnCommand(DialogControls& dialog, int id) override {
        if (id == IDCANCEL) return IDCANCEL;
        if (id != IDOK) return 0;
        DialogHost& host = GetDialogHost();
        // An empty text means the entries were accepted into `settings_`; otherwise it is the
        // message to show.
        const std::string problem =
            ll::feed::ApplySetup(dialog.text(IDC_RTSETUP_SERVER), dialog.text(IDC_RTSETUP_USER), settings_);
        if (!problem.empty()) {
            host.messageBeep(MB_ICONSTOP);
            host.messageBox(dialog.window(), problem.c_str(), kSetupCaption, MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
        if (ll::feed::WriteFeedSettings(settings_)) return IDOK;
        host.messageBox(dialog.window(), "Error - The settings cannot be written.", kSetupCaption, MB_OK | MB_ICONSTOP);
        // A failed write closes the form as a cancel, so RTServiceSetup returns 0 and its caller
        // does not take the set-up as done.
        return IDCANCEL;
    }

private:
    ll::feed::FeedSettings& settings_;
};

// Fields and buttons share a right edge at 193 of 200 units (60 + 133 and 143 + 50), matching the
// 7-unit left margin. The labels have id -1 as nothing looks them up.
DialogTemplate SetupTemplate() {
    return {kSetupCaption,
            200,
            62,
            {{-1, DialogControlKind::Text, 7, 9, 50, 8, "&Feed server:", kDlgRightAlign, 0},
             {IDC_RTSETUP_SERVER, DialogControlKind::Edit, 60, 7, 133, 12, "", 0, 255},
             {-1, DialogControlKind::Text, 7, 25, 50, 8, "&User name:", kDlgRightAlign, 0},
             {IDC_RTSETUP_USER, DialogControlKind::Edit, 60, 23, 133, 12, "", 0, static_cast<int>(ll::feed::kUserMax)},
             {IDOK, DialogControlKind::Button, 89, 42, 50, 14, "OK", kDlgDefault, 0},
             {IDCANCEL, DialogControlKind::Button, 143, 42, 50, 14, "Cancel", 0, 0}}};
}

}  // namespace

// Returns 1 only when OK was pressed and the settings were written.
int RTServiceSetup(HWND window) {
    ll::feed::FeedSettings settings = ll::feed::ReadFeedSettings();
    SetupForm form(settings);
    return GetDialogHost().runDialog(window, SetupTemplate(), form) == IDOK ? 1 : 0;
}

int RTGetServerName(char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    const std::string& name = session().ServerName();
    // One byte is kept for the terminator: a size of 5 takes at most 4 characters, and the count
    // returned is that of the cut name. Without a connection the result is an empty string and 0.
    const std::size_t n = session().Connected() ? std::min(name.size(), static_cast<std::size_t>(size - 1)) : 0;
    std::memcpy(buffer, name.data(), n);
    buffer[n] = 0;
    return static_cast<int>(n);
}

// Any metric other than the symbol limit answers 0.
int RTGetServiceMetrics(int metric) { return metric == RTMETRIC_SYMBOL_LIMIT ? session().Limit() : 0; }

void RTSetErrorNotifyProc(RTErrorNotifyProc procedure, void* context) { session().SetErrorProc(procedure, context); }

int RTServiceEventFd() { return session().EventFd(); }

void RTServiceDispatch() { session().Dispatch(); }
