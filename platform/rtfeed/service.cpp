// The service functions: thin calls into the process's one session, and
// the set-up, whose form comes from the dialog host.
#include "platform/rtfeed/rtservice.h"

#include "platform/rtfeed/internal/session.h"
#include "platform/rtfeed/internal/settings.h"
#include "platform/winmsg/dialoghost.h"

#include <algorithm>
#include <cstring>

namespace {

ll::feed::Session& session() { return ll::feed::Session::Get(); }

const char kSetupCaption[] = "Real-Time Service Setup";

}  // namespace

int RTServiceConnect(int kind) { return session().Connect(kind); }

int RTServiceDisconnect(int) {
    session().Disconnect();
    return session().Status();
}

int RTServiceIsConnected() { return session().Connected() ? 1 : 0; }

int RTGetConnectionStatus() { return session().Status(); }

int RTServiceShouldRunSetup() { return ll::feed::ReadFeedSettings().complete ? 0 : 1; }

int RTServiceSetup(HWND window) {
    ll::feed::FeedSettings settings = ll::feed::ReadFeedSettings();
    std::vector<FormField> fields = {
        {"&Feed server:", settings.source == ll::feed::kReplay ? settings.replay : ll::feed::kSimulate, 255},
        {"&User name:", settings.user, static_cast<int>(ll::feed::kUserMax)},
    };
    DialogHost& host = GetDialogHost();
    for (;;) {
        if (host.formDialog(window, kSetupCaption, fields) != IDOK) return 0;
        const std::string problem = ll::feed::ApplySetup(fields[0].value, fields[1].value, settings);
        if (problem.empty()) {
            if (ll::feed::WriteFeedSettings(settings)) return 1;
            host.messageBox(window, "Error - The settings cannot be written.", kSetupCaption, MB_OK | MB_ICONSTOP);
            return 0;
        }
        host.messageBeep(MB_ICONSTOP);
        host.messageBox(window, problem.c_str(), kSetupCaption, MB_OK | MB_ICONEXCLAMATION);
    }
}

int RTGetServerName(char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    const std::string& name = session().ServerName();
    const std::size_t n = session().Connected() ? std::min(name.size(), static_cast<std::size_t>(size - 1)) : 0;
    std::memcpy(buffer, name.data(), n);
    buffer[n] = 0;
    return static_cast<int>(n);
}

int RTGetServiceMetrics(int metric) { return metric == RTMETRIC_SYMBOL_LIMIT ? session().Limit() : 0; }

void RTSetErrorNotifyProc(RTErrorNotifyProc procedure, void* context) { session().SetErrorProc(procedure, context); }

int RTServiceEventFd() { return session().EventFd(); }

void RTServiceDispatch() { session().Dispatch(); }
