// A file written out in full before it takes its name, so that the name
// shows either what was there before or the whole new file. A new name is
// linked to a file that had none (where the file system makes one), and an
// existing file is replaced by a flushed scratch file.
#pragma once

#include "tasks/api.h"

#include <string>

class HABLEN32_API WholeFile {
public:
    // Ready to be written for the target (a suite path); ok() tells whether
    // the file could be made.
    explicit WholeFile(const char* target);
    // Discards the file unless it was installed.
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    bool ok() const { return fd_ >= 0 || handle_ >= 1; }
    // True when all of the bytes were written.
    bool Write(const void* bytes, int count);
    // Gives the file the target's name: a new name without a flush of its own
    // (callers flush the file system once after many), an existing file
    // replaced by the flushed file. True when installed; once only.
    bool Install();

private:
    // Moves what was written into a named scratch file, to replace a target
    // that appeared meanwhile.
    bool MoveToScratch();

    std::string target_;
    std::string scratch_;  // the named scratch file, when there is one
    int fd_ = -1;          // the file without a name
    int handle_ = -1;      // the named scratch file's handle
    bool installed_ = false;
};
