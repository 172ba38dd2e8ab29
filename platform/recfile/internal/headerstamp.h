// A file's header as read under its sharing lock, kept with the look at its
// path (filelock.h) taken before the read, so that taking the file back need
// not read the header again while the path shows the file untouched: same
// change and modification times, same size. File times advance in steps (a
// clock tick; whole seconds on some file systems), so a write just after the
// read could leave them as they were; the look is trusted only when its times
// lay further in the past than any step when the header was read.
#pragma once

#include "platform/recfile/internal/filelock.h"

#include <cstdint>

namespace ll::recfile {

// The real time now (ns), as file times are stamped.
int64_t RealNowNs();

// True when a look's times lie further before `at` (real time, ns) than any
// step of file times (two seconds on FAT) and the lag of the kernel's coarse
// clock that stamps them: any write to the file from `at` on moves them.
bool SettledBefore(const FileLook& look, int64_t at);

// The header now, and what it was told by.
struct HeaderReading {
    FileHeader header{};
    FileLook look;
    int64_t readAt = -1;  // the real time of the read (ns); -1 when taken from the stamp
};

class HeaderStamp {
public:
    const FileHeader& header() const { return header_; }
    // The header of the file under lock: the one kept when the lock's look
    // shows the file untouched since it was read, else read now. False (the
    // header zeros) when the file is shorter.
    bool read(const FileLock& lock, HeaderReading& now) const;
    // Keeps a reading as the file's header.
    void keep(const HeaderReading& now);

private:
    FileHeader header_{};
    FileLook look_;
    bool trusted_ = false;  // look_ tells a change since the read
};

}  // namespace ll::recfile
