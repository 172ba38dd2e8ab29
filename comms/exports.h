// The three interfaces of the communications library: the host's calls into
// tamrix32, a service driver's entries and an I/O driver's entries, as
// function types, and the one table of the names they are exported and bound
// by. A name is the suite's decorated standard-call name with '@' written '_'
// (in an ELF symbol name '@' would read as a symbol version).
#pragma once

#include "platform/winmsg/window.h"

// The host's callbacks: the line's traffic for its terminal view, and the
// host messages (comms/records.h), answered with an int.
using CommDataCallback = void (*)(const char* bytes, int count);
using CommMessageCallback = int (*)(int message, void* data);

// What the library hands a service driver: the line, read with a time-out in
// seconds (-1 the default) and written with or without echo on the terminal.
using ServiceReadFunction = int (*)(char* buffer, int count, int timeoutSeconds);
using ServiceWriteFunction = int (*)(int echo, const char* bytes, int count);
// The scrambler the set-up dialogs get: in place, the int unused.
using CryptoFunction = int (*)(char* text, int ignored);

// The bytes the library's read function has taken from the line and not yet
// handed out. While at < quick the next byte is bytes[at], and a driver may
// take it itself (bytes[at++]) just as a read of one byte would give it; the
// library drops quick to 0 whenever a read must do more than that (a cancel,
// the echo on, nothing held), so the driver then calls the read function.
struct ServiceReadAhead {
    char* bytes = nullptr;
    int at = 0;
    int quick = 0;
};

// The host interface of tamrix32.
using StartSessionProc = int (*)(CommDataCallback, CommMessageCallback);
using EndSessionProc = int (*)();
using ConnectProc = int (*)(HWND owner);
using DisconnectProc = int (*)(int useScript);
using CancelConnectProc = int (*)();
using StartServiceConversationProc = int (*)();
using TranslateSymbolProc = int (*)(char* out, const char* description);
using CheckEntitlementForProc = int (*)(int code);
using CommLoadDriverProc = int (*)(const char* name);
using CommUnLoadDriverProc = int (*)();
using CommOpenProc = int (*)(const char* text);
using CommCloseProc = int (*)();
using CommReadProc = int (*)(char* buffer, int count);
using CommWriteProc = int (*)(const char* bytes, int count);
using CommIoctlProc = int (*)(int code, const char* text);
using CommGetErrorNoProc = int (*)();
using CommIdleProc = int (*)();
using CommWaitForProc = int (*)(int tenths, int count, const char* const* patterns);
using StartConnectionDialogProc = void (*)();
using ShowConnectionDialogProc = int (*)(int showCommand);
using EndConnectionDialogProc = int (*)();
using CDlgShowProc = int (*)(const char* text);

// A service driver's entries.
using SrvcSetServiceIOProc = int (*)(ServiceReadFunction, ServiceWriteFunction);
using SrvcStartTranslationProc = int (*)(CommMessageCallback);
using SrvcTranslateSymbolProc = int (*)(char* out, const char* description);
using SrvcCheckEntitlementForProc = int (*)(int code);
using SrvcSetupProc = int (*)(HWND owner, CryptoFunction);
// Optional: the read-ahead of the read function just given by
// SrvcSetServiceIO, which a driver may use in place of one-byte reads.
using SrvcSetReadAheadProc = int (*)(ServiceReadAhead*);

// An I/O driver's entries. Results below 0 are failures; GetErrorNo gives the
// last error as a POSIX error number and clears it.
using OpenProc = int (*)(const char* text);
using CloseProc = int (*)();
using ReadProc = int (*)(char* buffer, int count);
using WriteProc = int (*)(const char* bytes, int count);
using IOCTLProc = int (*)(int code, const char* text);
using GetErrorNoProc = int (*)();
using SetupProc = int (*)(HWND owner, int, int);

// The export names, one macro each, so that a definition's symbol and a
// binder's look-up spell a name once. The connection-dialog functions are
// exported undecorated.
#define LL_NAME_StartSession "_StartSession_8"
#define LL_NAME_EndSession "_EndSession_0"
#define LL_NAME_Connect "_Connect_4"
#define LL_NAME_Disconnect "_Disconnect_4"
#define LL_NAME_CancelConnect "_CancelConnect_0"
#define LL_NAME_StartServiceConversation "_StartServiceConversation_0"
#define LL_NAME_TranslateSymbol "_TranslateSymbol_8"
#define LL_NAME_CheckEntitlementFor "_CheckEntitlementFor_4"
#define LL_NAME_Crypto "_Crypto_8"
#define LL_NAME_Comm_LoadDriver "_Comm_LoadDriver_4"
#define LL_NAME_Comm_UnLoadDriver "_Comm_UnLoadDriver_0"
#define LL_NAME_Comm_Open "_Comm_Open_4"
#define LL_NAME_Comm_Close "_Comm_Close_0"
#define LL_NAME_Comm_Read "_Comm_Read_8"
#define LL_NAME_Comm_Write "_Comm_Write_8"
#define LL_NAME_Comm_Ioctl "_Comm_Ioctl_8"
#define LL_NAME_Comm_GetErrorNo "_Comm_GetErrorNo_0"
#define LL_NAME_Comm_Idle "_Comm_Idle_0"
#define LL_NAME_Comm_WaitFor "_Comm_WaitFor_12"
#define LL_NAME_StartConnectionDialog "StartConnectionDialog"
#define LL_NAME_ShowConnectionDialog "ShowConnectionDialog"
#define LL_NAME_EndConnectionDialog "EndConnectionDialog"
#define LL_NAME_CDlgShow "CDlgShow"

#define LL_NAME_SrvcSetServiceIO "_SrvcSetServiceIO_8"
#define LL_NAME_SrvcStartTranslation "_SrvcStartTranslation_4"
#define LL_NAME_SrvcTranslateSymbol "_SrvcTranslateSymbol_8"
#define LL_NAME_SrvcCheckEntitlementFor "_SrvcCheckEntitlementFor_4"
#define LL_NAME_SrvcSetup "_SrvcSetup_8"
#define LL_NAME_SrvcSetReadAhead "_SrvcSetReadAhead_4"

#define LL_NAME_Open "_Open_4"
#define LL_NAME_Close "_Close_0"
#define LL_NAME_Read "_Read_8"
#define LL_NAME_Write "_Write_8"
#define LL_NAME_IOCTL "_IOCTL_8"
#define LL_NAME_GetErrorNo "_GetErrorNo_0"
#define LL_NAME_Setup "_Setup_12"

namespace ll {

// Every name of each interface, for whoever checks or binds them whole.
inline constexpr const char* kHostInterfaceNames[] = {
    LL_NAME_StartSession,
    LL_NAME_EndSession,
    LL_NAME_Connect,
    LL_NAME_Disconnect,
    LL_NAME_CancelConnect,
    LL_NAME_StartServiceConversation,
    LL_NAME_TranslateSymbol,
    LL_NAME_CheckEntitlementFor,
    LL_NAME_Crypto,
    LL_NAME_Comm_LoadDriver,
    LL_NAME_Comm_UnLoadDriver,
    LL_NAME_Comm_Open,
    LL_NAME_Comm_Close,
    LL_NAME_Comm_Read,
    LL_NAME_Comm_Write,
    LL_NAME_Comm_Ioctl,
    LL_NAME_Comm_GetErrorNo,
    LL_NAME_Comm_Idle,
    LL_NAME_Comm_WaitFor,
    LL_NAME_StartConnectionDialog,
    LL_NAME_ShowConnectionDialog,
    LL_NAME_EndConnectionDialog,
    LL_NAME_CDlgShow,
};
inline constexpr const char* kServiceDriverNames[] = {
    LL_NAME_SrvcSetServiceIO,    LL_NAME_SrvcStartTranslation,
    LL_NAME_SrvcTranslateSymbol, LL_NAME_SrvcCheckEntitlementFor,
    LL_NAME_SrvcSetup,           LL_NAME_SrvcSetReadAhead,
};
inline constexpr const char* kIoDriverNames[] = {
    LL_NAME_Open, LL_NAME_Close, LL_NAME_Read, LL_NAME_Write, LL_NAME_IOCTL, LL_NAME_GetErrorNo, LL_NAME_Setup,
};

}  // namespace ll
