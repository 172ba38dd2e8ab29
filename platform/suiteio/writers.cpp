// The claims. A file claimed by one handle is locked on that handle's own
// descriptor, which its close releases; once a second handle of this process
// shares the claim, the lock moves to a descriptor of the registry's own (a
// duplicate of the first, so the same lock), which the last holder closes. A
// forked child is another process: it starts with no claims of its own (the
// descriptors it inherits still hold its parent's).
#include "platform/suiteio/internal/writers.h"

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
    int first;      // the descriptor that took the lock
    int kept = -1;  // the registry's duplicate of it, once a second hold shares it
    int holds = 1;  // handles of this process that share the claim
};

std::mutex claimsLock;
std::map<ll::suiteio::FileId, Claim> claims;

// Registered once: a fork waits for a claim being changed, and the child
// forgets its parent's claims.
void forgetClaimsInForkedChildren() {
    static const int registered = pthread_atfork([] { claimsLock.lock(); }, [] { claimsLock.unlock(); },
                                                 [] {
                                                     for (const auto& [id, claim] : claims)
                                                         if (claim.kept >= 0) ::close(claim.kept);
                                                     claims.clear();
                                                     claimsLock.unlock();
                                                 });
    (void)registered;
}

}  // namespace

bool ll::suiteio::claimWriter(int fd, FileId& id) {
    struct stat st;
    if (fstat(fd, &st) != 0) return false;
    id = {st.st_dev, st.st_ino};
    forgetClaimsInForkedChildren();
    std::lock_guard hold(claimsLock);
    auto it = claims.find(id);
    if (it != claims.end()) {
        Claim& claim = it->second;
        if (claim.kept < 0 && (claim.kept = fcntl(claim.first, F_DUPFD_CLOEXEC, 0)) < 0) return false;
        ++claim.holds;
        return true;
    }
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kClaimByte;
    lock.l_len = 1;
    if (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        if (errno == EAGAIN || errno == EACCES) errno = EBUSY;
        return false;
    }
    claims.emplace(id, Claim{fd});
    return true;
}

void ll::suiteio::closeWriter(int fd, const FileId& id) {
    std::lock_guard hold(claimsLock);
    ::close(fd);
    auto it = claims.find(id);
    if (it == claims.end() || --it->second.holds > 0) return;
    if (it->second.kept >= 0) ::close(it->second.kept);
    claims.erase(it);
}
