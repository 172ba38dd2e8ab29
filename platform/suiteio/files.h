// Suite file services: files by handle, with the sharing and naming rules of
// the file system the suite was written for. A path that does not exist as
// written is resolved component by component without regard to case, and
// '\' is taken as a directory separator. An open file cannot be deleted or
// renamed (by this or any other process) until it is closed.
#pragma once

#include "platform/suiteio/api.h"

#include <cstdint>
#include <string>

// TOV_Open modes.
enum : int {
    TOV_MODE_READ = 1,       // read an existing file
    TOV_MODE_READWRITE = 2,  // read and write an existing file
    TOV_MODE_CREATE = 4,     // create, emptying an existing file; readable too
    TOV_MODE_CREATE_RW = 6,  // create for reading and writing
    // Or-ed into a writing mode: this process writes the file alone. Refused
    // (EBUSY) while a handle of another process holds the file so; the
    // handles of this process share the claim, which ends with the last of
    // them. A create empties the file only once it holds the claim.
    TOV_MODE_SOLE_WRITER = 0x100,
};

// TOV_Seek origins.
enum : int { TOV_SEEK_SET = 0, TOV_SEEK_CUR = 1, TOV_SEEK_END = 2 };

// Bytes a caller reserves for a directory search (TOV_FindFirst/TOV_FindNext).
inline constexpr int TOV_FIND_STATE_SIZE = 324;

// Handles are >= 1 and belong to this process; a directory is not opened.
// Positions are 32-bit: a seek whose result would fall outside 0..2^31-1
// fails and leaves the position alone; writing past the end extends the file.
// Each handle holds a shared flock on its file (the sharing rule above); an
// exclusive flock taken elsewhere on the same file is waited for only briefly.
DRUMEL32_API int TOV_Open(const char* path, int mode);                  // handle >= 1, negative on failure
DRUMEL32_API int TOV_Read(int handle, void* buffer, int count);         // bytes read, 0 at end, negative on error
DRUMEL32_API int TOV_Write(int handle, const void* buffer, int count);  // bytes written; less than count is a failure
DRUMEL32_API int32_t TOV_Seek(int handle, int32_t offset, int origin);  // new position, -1 on failure; (h, 0, 2) = size
// Reads and writes at a position, leaving the handle's position where it was.
// A read gives fewer than count bytes only at the end of the file, and is
// negative on an error, even one that follows bytes already read; a write
// gives count on success and less on failure.
DRUMEL32_API int TOV_ReadAt(int handle, int32_t offset, void* buffer, int count);
DRUMEL32_API int TOV_WriteAt(int handle, int32_t offset, const void* buffer, int count);
DRUMEL32_API void TOV_Close(int handle);
// Sets the file's size; a position past the new end moves back to it, so a
// file emptied with 0 is rewritten from its start. Nonzero on success.
DRUMEL32_API int TOV_ChangeFileSize(int handle, int32_t size);

DRUMEL32_API int TOV_Access(const char* path);  // positive for a file or directory, negative when absent
DRUMEL32_API int TOV_Delete(const char* path);  // positive on success, negative on failure
DRUMEL32_API int TOV_Rename(const char* oldPath,
                            const char* newPath);  // 0 on success, negative on failure; never replaces
// Fills 4 bytes of attributes: bit 0 of byte 0 when the file is read-only
// (no write permission for us), bit 4 for a directory, all else 0. Nonzero on
// success; the record is untouched on failure.
DRUMEL32_API int TOV_Stat(const char* path, void* attributes);

// Bare name of the first (next) entry matching a pattern with '*' and '?',
// case-insensitive, in the order the suite's file system listed them (sorted
// without regard to case); null when there is none. "." and ".." may appear;
// "*.*" matches names without a dot too. The pattern's folder part resolves
// like any path. The name is kept in the caller's state and stays valid until
// the next call on that state. A state that is unknown, finished or from a
// walk abandoned long ago gives null.
DRUMEL32_API const char* TOV_FindFirst(const char* pattern, void* state);
DRUMEL32_API const char* TOV_FindNext(void* state);

// Installs a finished scratch file over its original: gives the scratch file
// the original's permissions, flushes it to disk and renames it over the
// target, which may exist (the only rename that replaces). 0 on success,
// negative on failure.
DRUMEL32_API int TOV_Install(const char* scratchPath, const char* targetPath);
// The same, refused (negative, nothing changed) while a handle anywhere holds
// the target, as a rename would be: the target is held from that check to the
// rename, so that no open begins on it meanwhile.
DRUMEL32_API int TOV_InstallUnused(const char* scratchPath, const char* targetPath);

// Scratch files, made beside the file they are for: "~tov", six characters
// and ".tmp" in the directory (empty: the current one), new and empty, open
// read/write through the handle returned (negative on failure, which is not
// reported: the caller tells what failed). A handle of its maker holds it;
// the first scratch file a process makes in a directory deletes the scratch
// files there that no handle holds, left by makers that died. An unnamed
// scratch file loses its name at once, so it goes with its handle whatever
// becomes of its maker.
DRUMEL32_API int TOV_CreateScratch(const char* directory, std::string& path);
DRUMEL32_API int TOV_CreateUnnamed(const char* directory);

// The native path a suite path names: separators converted, and each missing
// component matched without regard to case (of several matches, the first in
// listing order). New components keep the caller's spelling.
DRUMEL32_API std::string TOV_ResolvePath(const char* path);

namespace ll {
// For code that changes folders itself (the record files' SQLite journals),
// so that path resolution's names of the folder keep up: this process made
// the file at path (as resolved), or changed its folder without adding or
// removing a name.
DRUMEL32_API void NoteFileCreated(const std::string& path);
DRUMEL32_API void NoteFolderTouched(const std::string& path);
}  // namespace ll

// Automatic error reports: while on (the default), failed file operations are
// reported to the user through the reporter.
DRUMEL32_API void TOV_SetAutoLibErrors(int on);
DRUMEL32_API int TOV_GetAutoLibErrors();

// Reports a memory shortage (code 5 page-cache memory, 6 indicator work
// memory) through the reporter, whether automatic reports are on or not.
DRUMEL32_API void TOV_ErrorHandler(const char* title, int style, int code);

// Where reports go: standard error ("title: text") by default, a message box
// in the programs. A null reporter puts the default back.
using TOVErrorReporter = void (*)(const char* title, const char* text);
DRUMEL32_API TOVErrorReporter TOV_SetErrorReporter(TOVErrorReporter reporter);  // returns the previous one
