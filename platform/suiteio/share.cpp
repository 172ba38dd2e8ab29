// The sharing locks. An open takes its shared lock after open(2) and then
// checks that the path still names the locked file, so an open that raced a
// delete or rename either sees the file gone or opens the new one.
#include "platform/suiteio/internal/share.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace {

// A delete or rename holds its exclusive lock for a few system calls only.
// Anyone else's exclusive flock could be held for long, so the wait is
// bounded, and past it the file is used without the shared lock.
constexpr int kLockTries = 200;
constexpr long kLockPauseNs = 1'000'000;

constexpr int kRaceRetries = 8;

void takeSharedLock(int fd) {
    for (int i = 0; i < kLockTries; ++i) {
        if (flock(fd, LOCK_SH | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
        timespec pause{0, kLockPauseNs};
        nanosleep(&pause, nullptr);
    }
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// True when path, followed through links as open(2) follows it, names the
// file whose status is onFd.
bool pathNames(const std::string& path, const struct stat& onFd) {
    struct stat atPath;
    return stat(path.c_str(), &atPath) == 0 && sameFile(atPath, onFd);
}

// True when path itself (a link is not followed) names the file open on fd.
bool pathNamesItself(const std::string& path, int fd) {
    struct stat atPath, onFd;
    return lstat(path.c_str(), &atPath) == 0 && fstat(fd, &onFd) == 0 && sameFile(atPath, onFd);
}

}  // namespace

int ll::suiteio::openShared(const std::string& path, int flags) {
    for (int attempt = 0; attempt < kRaceRetries; ++attempt) {
        int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
        if (fd < 0) return -1;
        struct stat st;
        int err = fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
        if (err) {
            ::close(fd);
            errno = err;
            return -1;
        }
        takeSharedLock(fd);
        if (pathNames(path, st)) return fd;  // an open file keeps its device and inode
        ::close(fd);                         // deleted or renamed while we opened it: look again
    }
    errno = EBUSY;
    return -1;
}

ll::suiteio::ExclusiveUse::ExclusiveUse(const std::string& path) {
    for (int attempt = 0; attempt < kRaceRetries; ++attempt) {
        // A link is deleted or renamed itself, not what it points to; a file we
        // cannot open is one no handle of ours holds.
        fd_ = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0 && errno == EACCES) fd_ = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) return;
        if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            busy_ = errno == EWOULDBLOCK;
            return;
        }
        if (pathNamesItself(path, fd_)) return;
        ::close(fd_);  // replaced between open and lock
        fd_ = -1;
    }
    busy_ = true;
}

ll::suiteio::ExclusiveUse::~ExclusiveUse() {
    if (fd_ >= 0) ::close(fd_);
}
