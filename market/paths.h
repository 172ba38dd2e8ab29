// Where each kind of data lives: the seven directory lists of [PATHS] in the
// suite profile "tov32.ini", held in memory after ReadTovParms, and the
// project directory (the suite home). Lists are ';'-separated directories,
// each ending with a separator, at most 237 characters.
#pragma once

// "tov32.ini", the suite profile; a bare name, so it lies in the suite home.
char* GetProfileName();

// The lists held in memory (static buffers of 238 bytes).
char* GetEquityPaths();
char* GetMarketPaths();
char* GetGroupPaths();
char* GetNotePaths();
char* GetProfitPaths();
char* GetReportPaths();
char* GetNewsPaths();

// Keep at most 237 characters of the list in memory and write them into
// [PATHS]; the result is that of the profile write (nonzero on success).
int SetEquityPaths(const char* list);
int SetMarketPaths(const char* list);
int SetGroupPaths(const char* list);
int SetNotePaths(const char* list);
int SetProfitPaths(const char* list);
int SetReportPaths(const char* list);
int SetNewsPaths(const char* list);

// The first directory of a list, "./" when it has none, in a static buffer
// that the next call overwrites.
char* FirstLocalPath(const char* list);

// The project directory: the suite home, ending with '/'. It is kept whole
// (a cut home would name another folder), so callers copy it with its length.
char* GetProjectPath();

// 1 when the path lies on a network file system, else 0.
int IsPathRemote(const char* path);

// 1 when [PATHS] netadmin is nonzero: this user administers a shared database.
int IsUserNetAdmin();

// (Re)reads the seven lists, writing "./" for any that is absent or empty,
// then the project directory and the date settings. Returns 1.
int ReadTovParms();
