// The application manager: the suite's programs find, start, bring forward
// and close one another by executable name, and open a notes file in the
// user's editor. A program runs when a process of ours with that executable
// name answers its control socket (platform/suiteio/control.h) with a main
// window. Names may carry a directory and an ".exe" extension (any case),
// which are dropped: the executable is matched by file name without regard
// to case. Single-threaded; nothing is reported to the user, every failure
// is a 0 or null result.
#pragma once

#include "support/carvol32/api.h"

#include <cstdint>

// One running program's main window, as the library hands it out. Records
// returned by GetAppObject and StartNotepad belong to the library and stay
// valid until it is unloaded; callers keep the pointer and never free it.
class CARVOL32_API WinApp {
public:
    WinApp() = default;  // every field cleared

    // Non-zero while the recorded process still runs (the same process: a
    // reused pid has another start time) and, when it keeps a control socket
    // (a suite program), still answers with a main window.
    int IsValid() const;

    std::uint32_t processId = 0;
    std::uintptr_t instance = 0;        // 1 for the main window
    std::uint64_t threadId = 0;         // the process's start time (clock ticks after boot)
    std::uintptr_t windowInstance = 0;  // 1 for the main window
    std::uintptr_t hwnd = 0;            // the process id again; never a window handle of this process
    char exeName[144] = {};             // the executable's file name, cut to 143 characters
    WinApp* next = nullptr;             // null in handed-out records
};

// 1 when the program was already running (it is not brought forward) or has
// been started; 0 when it cannot be started. A program is started only from
// the suite's program folder (the folder of this library, or
// $TOV_PROGRAM_DIR when set), in the caller's current directory, with a
// non-empty argument text as its one argument; the call waits up to five
// seconds for it to answer with a main window. The command line
// "name.exe args" may hold at most 511 characters; a longer one starts
// nothing. A null args is no argument.
CARVOL32_API int ExecApplication(const char* name, const char* args);

// 1 when the program runs and was brought forward (its dialog, when one
// shows); 0 when it is not running.
CARVOL32_API int ActivateApplication(const char* name);

// 1 when the program was asked to close its main window; 0 when it is not
// running, or when it shows a dialog (which is brought forward instead).
CARVOL32_API int KillApplication(const char* name);

// The record of the program's main window, or null when it is not running.
CARVOL32_API WinApp* GetAppObject(const char* name);

// Starts the editor on the file (its one argument) and returns its record:
// the program named by tov32.ini [AppManager] Editor, else $VISUAL, else
// $EDITOR, else xdg-open, looked up on PATH. Null when the file name is null
// or over 119 characters, or the editor cannot be started or has already
// ended.
CARVOL32_API WinApp* StartNotepad(const char* file);

// 1 when the record's editor still runs and was asked to end (it is not
// waited for); else 0.
CARVOL32_API int KillNotepad(WinApp* record);

// 1; the library needs no set-up or tear-down of its own.
CARVOL32_API int InitAppManager();
CARVOL32_API int ExitAppManager();
