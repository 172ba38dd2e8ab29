// The claims: one descriptor per claimed file, a duplicate of the first
// claimer's, which holds the lock until the last holder of this process lets
// go. A forked child is another process: it starts with no claims of its own
// (the descriptors it inherits still hold its parent's).
#include "platform/suiteio/writers.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

namespace {

// The locked byte: no position of the 32-bit files of the suite reaches it.
constexpr off_t kClaimByte = off_t{1} << 40;

struct Claim {
    int fd;     // holds the lock
    int holds;  // handles of this process that share it
};

std::mutex claimsLock;
std::map<suiteio::FileId, Claim> claims;

// Registered once: a fork waits for a claim being changed, and the child
// forgets its parent's claims.
void forgetClaimsInForkedChildren() {
    static const int registered = pthread_atfork([] { claimsLock.lock(); }, [] { claimsLock.unlock(); },
                                                 [] {
                                                     for (const auto& [id, claim] : claims) ::close(claim.fd);
                                                     claims.clear();
                                                     claimsLock.unlock();
                                                 });
    (void)registered;
}

}  // namespace

bool suiteio::claimWriter(int fd, FileId& id) {
    struct stat st;
    if (fstat(fd, &st) != 0) return false;
    id = {st.st_dev, st.st_ino};
    forgetClaimsInForkedChildren();
    std::lock_guard hold(claimsLock);
    auto it = claims.find(id);
    if (it != claims.end()) {
        ++it->second.holds;
        return true;
    }
    const int lockFd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (lockFd < 0) return false;
    struct flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kClaimByte;
    lock.l_len = 1;
    if (fcntl(lockFd, F_OFD_SETLK, &lock) != 0) {
        const int err = errno == EAGAIN || errno == EACCES ? EBUSY : errno;
        ::close(lockFd);
        errno = err;
        return false;
    }
    claims[id] = {lockFd, 1};
    return true;
}

void suiteio::releaseWriter(const FileId& id) {
    std::lock_guard hold(claimsLock);
    auto it = claims.find(id);
    if (it == claims.end() || --it->second.holds > 0) return;
    ::close(it->second.fd);
    claims.erase(it);
}
