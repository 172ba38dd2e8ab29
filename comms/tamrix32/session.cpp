// A session: StartSession reads the settings and binds both drivers, Connect
// and Disconnect run the scripts with the connection dialog, the
// conversation goes to the service driver, EndSession releases everything.
// Each exported call catches what the C++ library may throw (memory), so no
// exception leaves the library.
#include "comms/tamrix32/internal/binding.h"
#include "comms/tamrix32/internal/line.h"
#include "comms/tamrix32/internal/messages.h"
#include "comms/tamrix32/internal/script.h"
#include "comms/tamrix32/internal/settings.h"
#include "comms/tamrix32/internal/state.h"
#include "comms/tamrix32/tamrix32.h"

#include <cstdlib>
#include <new>

namespace ll {

CommState commState;

Symbol* FindGlobal(std::string_view name) { return State().globals ? State().globals->find(name) : nullptr; }

namespace {

// The text of a global variable, when it holds one (a number as decimal).
bool GlobalText(std::string_view name, std::string& text) {
    const Symbol* s = FindGlobal(name);
    if (!s || !s->hasValue()) return false;
    text = s->kind == Symbol::Kind::Text ? s->text : std::to_string(s->number);
    return true;
}

bool Start() {
    CommState& s = State();
    s.globals = std::make_unique<SymbolTable>();
    s.readTimeout = CommState::kDefaultReadTimeout;
    if (!ReadCommSettings()) return false;
    std::string service, driver, entry;
    if (!GlobalText("%service", service)) {
        SendLibraryMessage("No service specified, run setup");
        return false;
    }
    if (!GlobalText("%driver", driver)) {
        SendLibraryMessage("No network specified, run setup");
        return false;
    }
    if (!GlobalText("%" + service, entry)) return false;
    s.globals->enter("%servicename").assignText(entry);
    if (!Comm_LoadDriver(driver.c_str())) {
        SendLibraryMessage("Unable to load I/O driver");
        return false;
    }
    if (!LoadServiceDriver(service.c_str())) {
        SendLibraryMessage("Unable to load service driver");
        return false;
    }
    if (std::string timeout; GlobalText("%timeout", timeout)) s.readTimeout = TextNumber(timeout);
    return true;
}

// Runs a connect or disconnect script inside the connection dialog.
int RunConnection(std::string_view script) {
    CommState& s = State();
    if (!s.io.module || !s.service.module) return 0;
    std::string success = "CONNECTED";
    if (std::string text; GlobalText("%success", text)) success = text.substr(0, 15);
    StartConnectionDialog();
    if (s.dialog) Comm_WaitFor(1, 0, nullptr);  // lets the dialog draw; a host showing the texts has none
    const std::string result = RunConnectionScript(script);
    EndConnectionDialog();
    return SameText(result, success) ? 1 : 0;
}

// The call, or its failure result when memory runs out.
template <typename Call>
int Guarded(Call call, int failure) {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        ReportOutsideScript(ScriptErrorText(ScriptError::OutOfMemory));
        return failure;
    }
}

}  // namespace

}  // namespace ll

using ll::State;

int StartSession(CommDataCallback data, CommMessageCallback message) {
    EndSession();  // a session still open is over: its drivers are not kept
    ll::CommState& s = State();
    s.dataCallback = data;
    s.messageCallback = message;
    if (message && ll::Guarded([] { return ll::Start() ? 1 : 0; }, 0)) return 1;
    EndSession();
    return 0;
}

int EndSession() {
    ll::CommState& s = State();
    s.dataCallback = nullptr;
    s.messageCallback = nullptr;
    ll::FreeServiceDriver();
    Comm_UnLoadDriver();
    s.globals.reset();
    EndConnectionDialog();
    s.connecting = s.ioError = false;
    s.setCancel(false);
    s.setEcho(false);
    return 1;
}

int Connect(HWND owner) {
    ll::CommState& s = State();
    s.setCancel(false);
    s.connecting = true;
    s.owner = owner;
    return ll::Guarded([] { return ll::RunConnection("tovconn.scr"); }, 0);
}

int Disconnect(int useScript) {
    ll::CommState& s = State();
    s.setCancel(false);
    s.connecting = false;
    if (useScript) return ll::Guarded([] { return ll::RunConnection("disconct.scr"); }, 0);
    Comm_GetErrorNo();
    return Comm_Close();
}

int CancelConnect() {
    ll::CommState& s = State();
    if (s.connecting) s.setCancel(true);
    return 1;
}

int StartServiceConversation() {
    ll::CommState& s = State();
    if (!s.service.startTranslation) return 0;
    s.setEcho(true);
    s.ioError = false;
    s.service.startTranslation(ll::ServiceFilter);
    return s.ioError ? 0 : 1;
}

int TranslateSymbol(char* out, const char* description) {
    const auto translate = State().service.translateSymbol;
    return translate ? translate(out, description) : 0;
}

int CheckEntitlementFor(int code) {
    const auto check = State().service.checkEntitlementFor;
    return check ? check(code) : 0;
}
