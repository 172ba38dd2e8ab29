// Where each kind of data lives: the seven directory lists of [PATHS] in the
// suite profile "tov32.ini", held in memory after ReadTovParms, and the
// project directory (the suite home). Lists are ';'-separated directories,
// each ending with a separator, at most 237 characters.
#pragma once

#include "market/api.h"

// "tov32.ini", the suite profile; a bare name, so it lies in the suite home.
MOSKET32_API char* GetProfileName();

// The lists held in memory (static buffers of 238 bytes).
MOSKET32_API char* GetEquityPaths();
MOSKET32_API char* GetMarketPaths();
MOSKET32_API char* GetGroupPaths();
MOSKET32_API char* GetNotePaths();
MOSKET32_API char* GetProfitPaths();
MOSKET32_API char* GetReportPaths();
MOSKET32_API char* GetNewsPaths();

// Keep at most 237 characters of the list in memory and write them into
// [PATHS]; the result is that of the profile write (nonzero on success).
MOSKET32_API int SetEquityPaths(const char* list);
MOSKET32_API int SetMarketPaths(const char* list);
MOSKET32_API int SetGroupPaths(const char* list);
MOSKET32_API int SetNotePaths(const char* list);
MOSKET32_API int SetProfitPaths(const char* list);
MOSKET32_API int SetReportPaths(const char* list);
MOSKET32_API int SetNewsPaths(const char* list);

// The first directory of a list, "./" when it has none, in a static buffer
// that the next call overwrites.
MOSKET32_API char* FirstLocalPath(const char* list);

// The project directory: the suite home, ending with '/'. It is kept whole
// (a cut home would name another folder), so callers copy it with its length.
MOSKET32_API char* GetProjectPath();

// 1 when the path lies on a network file system, else 0.
MOSKET32_API int IsPathRemote(const char* path);

// 1 when [PATHS] netadmin is nonzero: this user administers a shared database.
MOSKET32_API int IsUserNetAdmin();

// (Re)reads the seven lists, writing "./" for any that is absent or empty,
// then the project directory and the date settings. Returns 1.
MOSKET32_API int ReadTovParms();
