// The real-time service: one connection per process to the feed server, made
// and ended by the program, lost and made again by itself. Every
// notification runs on the program's thread, from RTServiceDispatch, which
// the program's event loop calls whenever RTServiceEventFd() is readable.
#pragma once

#include "platform/rtfeed/rtrecords.h"
#include "platform/winmsg/window.h"

#include <cstdint>

// Connect kinds.
enum : int { RTKIND_ALERTS = 2, RTKIND_QUOTES = 3 };

// Connection states (RTGetConnectionStatus).
enum : int {
    RTSTATUS_DISCONNECTED = 0,
    RTSTATUS_CLOSING = 1,      // the connection is being closed
    RTSTATUS_SIGNING_OFF = 2,  // the server is told goodbye
    RTSTATUS_REACHING = 3,     // the server is reached (and started when it does not answer)
    RTSTATUS_LOGGING_IN = 4,
    RTSTATUS_SUBSCRIBING = 5,  // the open tickers and lists are subscribed again
    RTSTATUS_CONNECTED = 6,
};

// Codes passed to the error procedure.
enum : int32_t {
    RTERR_LOGIN_REFUSED = 1001,    // answer 1 to try again at once
    RTERR_SERVER_UNUSABLE = 1002,  // another protocol version, or not our user's server
    RTERR_CONNECTION_LOST = 1003,  // answer 0 to stay disconnected, else it is made again
    RTERR_UNREACHABLE = 1004,      // a new connection failed; answer 0 to stop trying
    RTERR_RECONNECTED = 1006,      // the lost connection is back, every subscription renewed
};

// Metrics (RTGetServiceMetrics).
enum : int { RTMETRIC_SYMBOL_LIMIT = 1000 };

// The error procedure: (context, code, text, two values that are always 0).
using RTErrorNotifyProc = int32_t (*)(void* context, int32_t code, const char* text, int32_t, int32_t);

// Connects (kind RTKIND_QUOTES or RTKIND_ALERTS), starting the feed server
// from the suite's program folder when its socket does not answer; nonzero
// when connected. Tickers and lists opened before are subscribed again.
FLINTO_API int RTServiceConnect(int kind);
// Ends the connection (0 by the user, 1 at the program's exit); tickers stay
// open and are subscribed again at the next connect. Returns the connection
// status afterwards, RTSTATUS_DISCONNECTED.
FLINTO_API int RTServiceDisconnect(int why);
FLINTO_API int RTServiceIsConnected();
FLINTO_API int RTGetConnectionStatus();

// Nonzero while the feed's settings (source, speed, seed) are missing.
FLINTO_API int RTServiceShouldRunSetup();
// Asks for the feed server and the user name through the dialog host and
// writes the settings; 0 when cancelled. Takes effect when the feed server
// next serves a first client.
FLINTO_API int RTServiceSetup(HWND window);
// The set-up form's edits.
enum RTServiceSetupControl : int { IDC_RTSETUP_SERVER = 1000, IDC_RTSETUP_USER = 1001 };

// Copies the connected server's name (at most size - 1 characters); the
// number of characters copied, 0 when not connected.
FLINTO_API int RTGetServerName(char* buffer, int size);
// RTMETRIC_SYMBOL_LIMIT: the most symbols the service tracks for one
// connection (0 before the first connect); other metrics give 0.
FLINTO_API int RTGetServiceMetrics(int metric);

// Registers the procedure told about failures and recoveries (null for none).
FLINTO_API void RTSetErrorNotifyProc(RTErrorNotifyProc procedure, void* context);

// The event loop's hooks. The descriptor is the same for the whole process
// and readable while something waits for RTServiceDispatch, which handles
// everything pending without blocking and returns.
FLINTO_API int RTServiceEventFd();
FLINTO_API void RTServiceDispatch();
