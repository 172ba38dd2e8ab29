// Windows profile strings over INI files. Sections and keys match without
// regard to case or surrounding blanks; a write keeps the order, comments, spelling and line ends of
// every other line and replaces the file through a scratch file. A missing
// file, section or key gives the default. A bare file name (no directory)
// names a file in the suite home, as Windows resolves it in its own folder;
// a null file name means "win.ini".
#pragma once

#include "platform/profile/api.h"

// Copies the value into out (at most size - 1 characters and a NUL) and
// returns the number of characters copied. Surrounding blanks are removed and
// one pair of enclosing quotes is stripped; a null default counts as "", and
// the default loses its trailing blanks. A null section lists the section
// names, a null key the section's keys, each NUL-terminated with a second NUL
// at the end; a list that does not fit is cut, ends with two NULs and gives
// size - 2.
WINPROFILE_API unsigned GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                                char* out, unsigned size, const char* file);

// The value read as a decimal integer (leading blanks, an optional sign, then
// digits); the default when the key is absent or empty, 0 when it holds no
// number.
WINPROFILE_API int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file);

// Writes key = value. A null value deletes the key, a null key the whole
// section. Nonzero on success; two processes writing the same file at once
// both keep their keys. A section, key or value holding a line break cannot
// be stored as one line: the call fails and the file stays as it was.
WINPROFILE_API int WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file);

// One write of a batch: section/key = value as above.
struct ProfileEntry {
    const char* section;
    const char* key;
    const char* value;
};
// The writes in turn, as that many WritePrivateProfileString calls would
// make them, in one replacement of the file. Nonzero on success; a write that
// call would refuse fails the whole batch, and the file stays as it was.
WINPROFILE_API int WritePrivateProfileStrings(const ProfileEntry* writes, unsigned count, const char* file);

// The same three on the Windows settings file "win.ini" of the suite home.
WINPROFILE_API unsigned GetProfileString(const char* section, const char* key, const char* defaultValue, char* out,
                                         unsigned size);
WINPROFILE_API int GetProfileInt(const char* section, const char* key, int defaultValue);
WINPROFILE_API int WriteProfileString(const char* section, const char* key, const char* value);
