// The library's small utilities for the database manager's dialogs: the
// name check, month arithmetic on business days, the one-file copy, the
// process starter, the master-record refresh, the reload broadcast, and the
// hooks a host calls from its message filter and idle handler.
#pragma once

#include "tasks/api.h"

class ModelessDlgUtil;
struct MSG;

// Normalises the ';'-list in place (items longer than maxLength dropped) and
// returns 1 when it may be used; 0 after an error box naming why. kind: 0
// user list (no blank, no '_'), 2 pattern name, else ticker symbol (no blank).
HABLEN32_API int CheckForSpaces(char* name, int maxLength, int kind);

// The business day `months` calendar months before day (after it when
// negative), same day of the month, moved forward past holidays.
HABLEN32_API short DateNMonthsBack(short day, int months);

// Copies fromDirectory+name+extension to toDirectory+(newName or name)+
// extension ("ext" and ".ext" name the same file). The copy is made in a
// scratch file beside the target and installed over it only when complete,
// so a failed copy leaves the old target as it was; a new target is renamed
// into place unflushed (the caller flushes once after many). 1 on success; 0
// on failure or when the progress dialog reports cancel.
HABLEN32_API int CopyFiles(const char* fromDirectory, const char* toDirectory, const char* name, const char* extension,
                           ModelessDlgUtil* progress, const char* newName);

// Exit code of a process still running.
inline constexpr int STILL_ACTIVE = 259;

// Starts the program that the command line's first word names (searched on
// PATH), with the other words as its arguments; words split at blanks, and
// double quotes group. No shell reads the line. With wait, waits for the end
// and returns the exit code; without, returns the exit code when the program
// has already ended, else 259. 0 when it could not be started. showWindow is
// the caller's show request, which has no meaning for a program here.
HABLEN32_API int RunCmd(const char* commandLine, int showWindow, int wait);

// Rewrites the symbol's master record from its data file (opening it
// read/write and marking its header changed). File errors are shown only
// with showErrors. 1 when the ticker opened, else 0.
HABLEN32_API int UpdateMLWithTickInfo(const char* symbol, int showErrors);

// Posts ReloadMasterList without text.
HABLEN32_API void PostReloadMasterList();

// The host's message filter and idle hooks: the library filters no message
// and has no idle work. TranslateTickTaskToDtuTask does nothing.
HABLEN32_API int FilterDllMsg(MSG* message);
HABLEN32_API void ProcessDllIdle();
HABLEN32_API void TranslateTickTaskToDtuTask(int task, int kind);
