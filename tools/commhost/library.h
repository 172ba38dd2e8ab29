// The communications library as the host loads it: libtamrix32.so from the
// program folder, its host interface bound by the export names.
#pragma once

#include "comms/exports.h"

#include <string>

struct CommLibrary {
    void* module = nullptr;
    StartSessionProc startSession = nullptr;
    EndSessionProc endSession = nullptr;
    ConnectProc connect = nullptr;
    DisconnectProc disconnect = nullptr;
    CancelConnectProc cancelConnect = nullptr;
    StartServiceConversationProc startServiceConversation = nullptr;
    CryptoFunction crypto = nullptr;
};

// False, with the reason, when the library or one of its entries is missing.
bool LoadCommLibrary(CommLibrary& library, std::string& error);

// A driver's module, named as the settings name drivers: "lib" + the name in
// lower case + ".so" in the program folder; null for a name that would lead
// elsewhere.
void* LoadDriver(const std::string& name, std::string& error);
