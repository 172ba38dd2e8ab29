// The process's broadcast socket: a non-blocking AF_UNIX datagram socket with
// SO_PASSCRED, bound under a name of its pid and a random part in the runtime
// folder. Only the process that bound it unlinks it.
#include "platform/suiteio/internal/endpoint.h"
#include "platform/suiteio/runtime.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// Guards the four values below, which change together, and the name counter, reached through
// ownEndpoint.
std::mutex endpointLock;
int boundFd = -1;
pid_t boundPid = 0;
std::string boundFolder, boundName;

std::string runtimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return std::string(runtime) + "/ledgerline";
    return "/tmp/ledgerline-" + std::to_string(geteuid());
}

// Makes the folder (0700) when missing; true only for a real folder of ours
// that no one else may enter.
bool folderIsPrivate(const std::string& folder) {
    // An existing folder passes on to the checks. lstat does not follow a symbolic link, so a link
    // fails the directory test; mode 0750 leaves 050 under the mask and is refused too.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st;
    return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

std::string uniqueName() {
    static unsigned counter = 0;  // tells names apart should the random source fail
    unsigned long long random = 0;
    // When the random source fails, the counter takes its place: process 1234 gets
    // "1234-0000000000000001" first.
    if (getrandom(&random, sizeof random, GRND_NONBLOCK) != sizeof random) random = ++counter;
    char name[48];
    std::snprintf(name, sizeof name, "%d-%016llx", static_cast<int>(getpid()), random);
    return name;
}

int bindNew(const std::string& folder, std::string& name) {
    int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int on = 1;
    // Set before bind gives the socket a name, so no datagram can arrive by that name before
    // credentials are switched on.
    if (setsockopt(fd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) == 0) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            name = uniqueName();
            sockaddr_un address;
            socklen_t length;
            if (!ll::suiteio::socketAddress(folder + "/" + name, address, length)) break;
            if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) return fd;
            // Only a name already taken is worth another try with a new one; other errors would
            // come again.
            if (errno != EADDRINUSE) break;
        }
    }
    ::close(fd);
    return -1;
}

void unbindAtExit() {
    std::lock_guard lock(endpointLock);
    // A forked child inherits this exit hook and the bound values, and must not unlink its
    // parent's socket.
    if (boundFd < 0 || boundPid != getpid()) return;
    unlink((boundFolder + "/" + boundName).c_str());
    ::close(boundFd);
    boundFd = -1;
}

}  // namespace

bool ll::suiteio::socketAddress(const std::string& path, sockaddr_un& address, socklen_t& length) {
    // The terminating null must fit as well: with the 108 bytes of Linux, a path may have 107
    // characters.
    if (path.size() >= sizeof address.sun_path) return false;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    return true;
}

// The socket is reused while process and folder stay the same; after a fork, or a change of
// XDG_RUNTIME_DIR, the next call binds a new one. If that fails, the earlier binding stays
// recorded and an empty endpoint is returned.
ll::suiteio::Endpoint ll::suiteio::ownEndpoint() {
    std::lock_guard lock(endpointLock);
    std::string folder = runtimeFolder();
    pid_t pid = getpid();
    if (boundFd >= 0 && boundPid == pid && boundFolder == folder) return {boundFd, boundFolder, boundName};
    if (!folderIsPrivate(folder)) return {};
    std::string name;
    int fd = bindNew(folder, name);
    if (fd < 0) return {};
    if (boundFd >= 0) {
        // Replace the old socket on its descriptor number, which a watcher may hold.
        if (boundPid == pid) unlink((boundFolder + "/" + boundName).c_str());
        // dup3 closes the old socket and puts the new one on its number in one step. The flag is
        // given again because a duplicate does not inherit close-on-exec.
        dup3(fd, boundFd, O_CLOEXEC);
        ::close(fd);
        fd = boundFd;
    } else {
        // The static makes the registration happen once, however often the socket is bound anew.
        static const bool hooked = std::atexit(unbindAtExit) == 0;
        (void)hooked;
    }
    boundFd = fd;
    boundPid = pid;
    boundFolder = folder;
    boundName = name;
    return {boundFd, boundFolder, boundName};
}

// Asking for the folder binds the broadcast socket as a side effect, so the answer is empty when
// binding fails, even if the folder itself is private.
std::string TOV_RuntimeFolder() {
    ll::suiteio::Endpoint self = ll::suiteio::ownEndpoint();
    return self.fd < 0 ? std::string() : self.folder;
}

std::string TOV_RuntimeSubfolder(const char* name) {
    std::string runtime = TOV_RuntimeFolder();
    if (runtime.empty()) return {};  // the runtime folder is not ours alone
    std::string folder = runtime + "/" + name;
    // The subfolder is made on demand and held to the same ownership and mode rules as its parent.
    return folderIsPrivate(folder) ? folder : std::string();
}

bool TOV_SocketAddress(const std::string& path, sockaddr_un& address, socklen_t& length) {
    return ll::suiteio::socketAddress(path, address, length);
}

int TOV_ConnectSocket(const std::string& path) {
    sockaddr_un address;
    socklen_t length;
    if (!ll::suiteio::socketAddress(path, address, length)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    while (connect(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        if (errno == EINTR) continue;
        // Kept because close may change errno, which the caller reads for the reason.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// Compares the user id the kernel recorded for the peer when the connection was made with our
// effective one; a failed query counts as a stranger.
bool TOV_PeerIsOurs(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer && peer.uid == geteuid();
}
