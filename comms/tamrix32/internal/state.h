// The library's state: one session at a time, from StartSession to
// EndSession, on the host's thread. The host's callbacks, the global
// variables, both driver bindings, the flags a cancel and the service line
// use, and the connection dialog.
#pragma once

#include "comms/exports.h"
#include "comms/tamrix32/internal/symbols.h"
#include "platform/winmsg/dialoghost.h"

#include <memory>

namespace ll {

struct IoDriverBinding {
    void* module = nullptr;
    OpenProc open = nullptr;
    CloseProc close = nullptr;
    ReadProc read = nullptr;
    WriteProc write = nullptr;
    IOCTLProc ioctl = nullptr;
    GetErrorNoProc getErrorNo = nullptr;
};

struct ServiceDriverBinding {
    void* module = nullptr;
    SrvcStartTranslationProc startTranslation = nullptr;
    SrvcSetServiceIOProc setServiceIO = nullptr;
    SrvcCheckEntitlementForProc checkEntitlementFor = nullptr;
    SrvcTranslateSymbolProc translateSymbol = nullptr;
};

struct CommState {
    static constexpr int kDefaultReadTimeout = 60;  // seconds

    CommDataCallback dataCallback = nullptr;
    CommMessageCallback messageCallback = nullptr;
    std::unique_ptr<SymbolTable> globals;
    ServiceDriverBinding service;
    IoDriverBinding io;

    bool connecting = false;  // a cancel is taken only while set
    bool ioError = false;     // the service line failed
    int readTimeout = kDefaultReadTimeout;

    HWND owner = nullptr;  // the connection dialog's, given to Connect
    std::unique_ptr<ProgressWindow> dialog;
    bool dialogVisible = false;

    // A cancel asked for, and the echo of the bytes read for the service
    // driver to the terminal. The service read sees to both at every byte,
    // so they change only through these (lineio.cpp), which tell it.
    bool cancel() const { return cancel_; }
    bool echo() const { return echo_; }
    void setCancel(bool on);
    void setEcho(bool on);

private:
    bool cancel_ = false;
    bool echo_ = false;
};

// The one session's state (defined with the session's calls).
extern CommState commState;
inline CommState& State() { return commState; }

// The global variable of that name ("%" and a key), or null.
Symbol* FindGlobal(std::string_view name);

}  // namespace ll
