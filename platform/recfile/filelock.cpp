// The per-process registry of record-file descriptors and their flock locks.
// A descriptor whose file is in the registry is never closed while the entry
// lives; one that is closed early belongs to a file no object here has open.
#include "platform/recfile/internal/filelock.h"

#include "platform/recfile/tbtree.h"
#include "platform/suiteio/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace ll::recfile {
namespace {

// The file services hold their exclusive lock for a few system calls, and a
// create here for the few milliseconds it takes to lay out a new file.
constexpr int kLockTries = 2000;
constexpr long kLockPauseNs = 1'000'000;
constexpr int kRaceRetries = 8;

using Identity = FileIdentity;

struct Registry {
    std::mutex mutex;
    std::map<Identity, std::weak_ptr<FileLock>> open;
    std::map<Identity, std::vector<int>> strays;  // descriptors that met a registered file in a race
};

Registry& registry() {
    static Registry r;
    return r;
}

Identity identityOf(const struct stat& st) {
    return {static_cast<unsigned long>(st.st_dev), static_cast<unsigned long>(st.st_ino)};
}

int64_t Nanos(const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

FileLook LookOf(const struct stat& st) { return {Nanos(st.st_ctim), Nanos(st.st_mtim), st.st_size}; }

bool sharedLock(int fd) {
    for (int i = 0; i < kLockTries; ++i) {
        if (flock(fd, LOCK_SH | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK) return false;
        timespec pause{0, kLockPauseNs};
        nanosleep(&pause, nullptr);
    }
    return false;
}

// True when path still names the file open on fd, with at least one link;
// onFd receives that file's status, look what the path showed.
bool stillNamed(const std::string& path, int fd, struct stat& onFd, FileLook& look) {
    struct stat atPath;
    if (stat(path.c_str(), &atPath) != 0 || fstat(fd, &onFd) != 0 || onFd.st_nlink == 0 ||
        identityOf(atPath) != identityOf(onFd))
        return false;
    look = LookOf(atPath);
    return true;
}

// Closes fd, a descriptor of the file id, unless that file is registered, in
// which case closing it would drop the locks of the file's connections: it
// is kept until the entry goes.
void discardAs(Registry& r, int fd, const Identity& id) {
    if (r.open.count(id)) {
        r.strays[id].push_back(fd);
        return;
    }
    ::close(fd);
}

void discard(Registry& r, int fd) {
    struct stat st;
    if (fstat(fd, &st) == 0)
        discardAs(r, fd, identityOf(st));
    else
        ::close(fd);
}

// True when path names the file id now; look receives what it showed.
bool names(const std::string& path, const Identity& id, FileLook& look) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || identityOf(st) != id) return false;
    look = LookOf(st);
    return true;
}

std::shared_ptr<FileLock> registered(Registry& r, const Identity& id) {
    auto it = r.open.find(id);
    return it == r.open.end() ? nullptr : it->second.lock();
}

}  // namespace

FileLock::FileLock(int fd, unsigned long device, unsigned long inode) : fd_(fd), device_(device), inode_(inode) {}

DormantLock::~DormantLock() {
    if (fd_ < 0) return;  // taken back by wake()
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    discardAs(r, fd_, id_);
}

FileLock::~FileLock() {
    if (fd_ < 0) return;  // its descriptor went on dormant, its entry with it
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    Identity id{device_, inode_};
    auto it = r.open.find(id);
    if (it != r.open.end() && it->second.expired()) r.open.erase(it);
    ::close(fd_);
    for (int fd : r.strays[id]) ::close(fd);
    r.strays.erase(id);
}

std::unique_ptr<DormantLock> FileLock::sleep(std::shared_ptr<FileLock> lock) {
    Registry& r = registry();
    std::unique_lock<std::mutex> guard(r.mutex);
    // Under the mutex no other holder can appear: they come from the registry.
    if (!lock || lock.use_count() != 1) {
        guard.unlock();
        return nullptr;  // the share dropped here, outside the mutex its last holder takes
    }
    const Identity id = lock->identity();
    r.open.erase(id);
    for (int fd : r.strays[id]) ::close(fd);  // what the last holder's end closes
    r.strays.erase(id);
    flock(lock->fd_, LOCK_UN);
    std::unique_ptr<DormantLock> dormant(new DormantLock(lock->fd_, id));
    lock->fd_ = -1;
    guard.unlock();
    return dormant;
}

std::shared_ptr<FileLock> FileLock::wake(std::unique_ptr<DormantLock> dormant, const std::string& path) {
    if (!dormant) return nullptr;
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    const Identity id = dormant->id_;
    const int fd = std::exchange(dormant->fd_, -1);
    dormant.reset();  // holds no descriptor now: its end closes nothing
    FileLook look;
    if (auto held = registered(r, id)) {
        discardAs(r, fd, id);
        if (!names(path, id, look)) return nullptr;
        held->look_ = look;
        return held;
    }
    // Locked first and looked at after, as share() does, so that a delete or
    // rename that raced the lock shows.
    if (!sharedLock(fd) || !names(path, id, look)) {
        ::close(fd);  // unregistered: closing it takes no lock from anyone
        return nullptr;
    }
    auto lock = std::shared_ptr<FileLock>(new FileLock(fd, id.first, id.second));
    lock->look_ = look;
    r.open[id] = lock;
    return lock;
}

std::shared_ptr<FileLock> FileLock::share(const std::string& path, int& status) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    for (int attempt = 0; attempt < kRaceRetries; ++attempt) {
        struct stat st;
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            status = NDX_ENOFILE;
            return nullptr;
        }
        if (auto held = registered(r, identityOf(st))) {
            held->look_ = LookOf(st);
            return held;
        }
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            status = NDX_ENOFILE;
            return nullptr;
        }
        if (!sharedLock(fd)) {
            discard(r, fd);
            status = NDX_EINUSE;
            return nullptr;
        }
        struct stat locked;
        FileLook look;
        if (!stillNamed(path, fd, locked, look)) {  // deleted or replaced meanwhile: look again
            discard(r, fd);
            continue;
        }
        auto lock = std::shared_ptr<FileLock>(new FileLock(fd, identityOf(locked).first, identityOf(locked).second));
        lock->look_ = look;
        r.open[identityOf(locked)] = lock;
        return lock;
    }
    status = NDX_EINUSE;
    return nullptr;
}

std::shared_ptr<FileLock> FileLock::create(const std::string& path, int& status) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    for (int attempt = 0; attempt < kRaceRetries; ++attempt) {
        struct stat st;
        if (stat(path.c_str(), &st) == 0) {
            if (!S_ISREG(st.st_mode)) {
                status = NDX_ENOFILE;
                return nullptr;
            }
            if (registered(r, identityOf(st))) {
                status = NDX_EINUSE;
                return nullptr;
            }
        }
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            status = errno == EACCES || errno == EROFS ? NDX_EREADONLY : NDX_ENOFILE;
            return nullptr;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            discard(r, fd);
            status = NDX_EINUSE;
            return nullptr;
        }
        struct stat made;
        FileLook look;  // changed below: a file made afresh keeps none
        if (!stillNamed(path, fd, made, look)) {
            discard(r, fd);
            continue;
        }
        // The old content goes, and with it any journal left beside it, which
        // would otherwise be played back into the new file.
        if (ftruncate(fd, 0) != 0 || (unlink((path + "-journal").c_str()) != 0 && errno != ENOENT)) {
            discard(r, fd);
            status = NDX_EREADONLY;
            return nullptr;
        }
        auto lock = std::shared_ptr<FileLock>(new FileLock(fd, identityOf(made).first, identityOf(made).second));
        r.open[identityOf(made)] = lock;
        ll::NoteFileCreated(path);
        return lock;
    }
    status = NDX_EINUSE;
    return nullptr;
}

void FileLock::release() { flock(fd_, LOCK_SH); }

FileLook FileLock::look() const {
    std::lock_guard<std::mutex> guard(registry().mutex);
    return look_;
}

bool FileLock::readHeader(FileHeader& out) const {
    return pread(fd_, out.data(), out.size(), 0) == static_cast<ssize_t>(out.size());
}

}  // namespace ll::recfile
