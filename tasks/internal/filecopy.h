// The one-file copy behind CopyFiles, with the choice of what a cancel
// during it does to the file.
#pragma once

#include "tasks/dlgutil.h"

#include <cstdint>
#include <span>

// What a positive cancel test during a copy does.
enum class OnCancel {
    InstallWhole,  // the copy runs to its end and is installed, yet reports 0 (CopyFiles)
    Discard,       // the copy stops and the target stays as it was
};

// CopyFiles with the cancel handled as onCancel says. With Discard the
// result is 1 exactly when the copy was installed: a cancel is tested a last
// time before the install, never after it. A spelling (a path) given is
// tried as the source first, the name in fromDirectory when it does not open.
// start, when given, receives the first bytes written, zero-filled past a
// shorter file's end.
int CopyOneFile(const char* fromDirectory, const char* toDirectory, const char* name, const char* extension,
                ModelessDlgUtil* progress, const char* newName, OnCancel onCancel, const char* spelling = nullptr,
                std::span<uint8_t> start = {});
