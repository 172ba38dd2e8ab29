// A file's identity for caches of parsed files: device, inode, size and
// modification time. File times are coarse, so a file changed in place twice
// within one tick can keep all four; a parse is therefore cached only once the
// file has been still for a while, when any later change shows in its time.
#pragma once

#include <sys/stat.h>

#include <ctime>

namespace ll {

struct FileIdentity {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};

    static FileIdentity Of(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim}; }
    bool operator==(const FileIdentity& o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

// Seconds a file must have been still before a parse of it may be cached.
inline constexpr time_t kFileSettleSeconds = 2;

// True when the file last changed at least kFileSettleSeconds ago (real time:
// file times are real time, so this one check reads the system clock).
inline bool IsSettled(const FileIdentity& id) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - id.mtime.tv_sec >= kFileSettleSeconds;
}

}  // namespace ll
