// The broadcast message. A post sends one datagram to every socket in the
// runtime folder, this process's own included, and unlinks the sockets whose
// processes are gone; it never blocks on a receiver, and waits for the
// receivers whose queues are full together, within one time budget. A receive
// takes one datagram, keeps it in a ring of the last 64 received messages and
// hands out its ring handle as the second message parameter; a handle that
// has left the ring is unknown.
#include "platform/suiteio/message.h"

#include "platform/suiteio/internal/endpoint.h"
#include "platform/suiteio/internal/wire.h"

#include <dirent.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

// In the range Windows gave registered messages (0xC000-0xFFFF).
constexpr unsigned kTOVMessageId = 0xC1D7;

constexpr std::size_t kRingSize = 64;

// A receiver's queue holds only a few datagrams (net.unix.max_dgram_qlen);
// a post waits this long, for all busy peers together, for them to make room
// before giving up on them. A peer that let the wait run out (stopped, or
// hung) is not waited for again until it takes a message.
constexpr auto kPostWait = std::chrono::milliseconds(250);

struct Received {
    intptr_t handle = 0;  // 0: empty
    pid_t sender = 0;
    ll::suiteio::WireMessage message;
};

std::mutex stalledLock;
std::set<std::string> stalledPeers;  // socket names

std::mutex ringLock;
Received ring[kRingSize];
intptr_t lastHandle = 0;

const Received* lookup(intptr_t handle) {
    const Received& r = ring[static_cast<std::size_t>(handle) % kRingSize];
    return handle > 0 && r.handle == handle ? &r : nullptr;
}

// An unbound socket for sending to other processes without waiting. The own
// socket sends only to itself: waiting on our own queue would wait on us.
int peerSender() {
    static const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    return fd;
}

// A peer whose queue was full when the post came to it.
struct BusyPeer {
    std::string name;
    int fd;  // connected to the peer, so that polling it tells when its queue has room
};

// Waits until `deadline` for the busy peers' queues to make room, sending the
// datagram to each as it does; the number delivered. Peers still full at the
// deadline are added to `stalled`.
int sendWhenRoom(std::vector<BusyPeer>& busy, const unsigned char* datagram, std::size_t size,
                 std::chrono::steady_clock::time_point deadline, std::set<std::string>& stalled) {
    int delivered = 0;
    while (!busy.empty()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        std::vector<pollfd> watch;
        for (const BusyPeer& peer : busy) watch.push_back({peer.fd, POLLOUT, 0});
        if (left.count() <= 0 || poll(watch.data(), watch.size(), static_cast<int>(left.count())) == 0) break;
        for (std::size_t i = busy.size(); i-- > 0;) {
            if (!watch[i].revents) continue;
            ssize_t sent = send(busy[i].fd, datagram, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0 && errno == EAGAIN) continue;  // another poster took the room
            delivered += sent == static_cast<ssize_t>(size);
            close(busy[i].fd);
            busy.erase(busy.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (const BusyPeer& peer : busy) {
        stalled.insert(peer.name);
        close(peer.fd);
    }
    busy.clear();
    return delivered;
}

// A socket connected to the peer at address, or -1.
int connectedTo(const sockaddr_un& address, socklen_t length) {
    int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

bool isSocket(const std::string& path, const dirent& entry) {
    if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_SOCK;
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// The sender's credentials from a received message, or null.
const ucred* credentialsOf(msghdr& header) {
    for (cmsghdr* c = CMSG_FIRSTHDR(&header); c; c = CMSG_NXTHDR(&header, c))
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS && c->cmsg_len == CMSG_LEN(sizeof(ucred)))
            return reinterpret_cast<const ucred*>(CMSG_DATA(c));
    return nullptr;
}

}  // namespace

unsigned GetRegisteredTOVMessage() {
    ll::suiteio::ownEndpoint();
    return kTOVMessageId;
}

int PostTOVMessage(int kind, const char* text) {
    const auto deadline = std::chrono::steady_clock::now() + kPostWait;
    ll::suiteio::Endpoint self = ll::suiteio::ownEndpoint();
    if (self.fd < 0) return 0;
    unsigned char datagram[ll::suiteio::kWireMaxSize];
    std::size_t size = ll::suiteio::encodeMessage(kind, text, datagram);

    DIR* folder = opendir(self.folder.c_str());
    if (!folder) return 0;
    std::lock_guard lock(stalledLock);
    std::set<std::string> stillStalled;
    std::vector<BusyPeer> busy;
    int delivered = 0;
    while (const dirent* entry = readdir(folder)) {
        std::string name = entry->d_name, path = self.folder + "/" + name;
        sockaddr_un address;
        socklen_t length;
        if (!isSocket(path, *entry) || !ll::suiteio::socketAddress(path, address, length)) continue;
        bool own = self.name == name;
        int fd = own || peerSender() < 0 ? self.fd : peerSender();
        ssize_t sent =
            sendto(fd, datagram, size, MSG_NOSIGNAL | MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&address), length);
        if (sent == static_cast<ssize_t>(size)) {
            ++delivered;
        } else if (!own && (errno == ECONNREFUSED || errno == ENOENT)) {
            unlink(path.c_str());  // left behind by a process that is gone
        } else if (!own && errno == EAGAIN) {
            int waiting = stalledPeers.count(name) ? -1 : connectedTo(address, length);
            if (waiting >= 0)
                busy.push_back({name, waiting});
            else
                stillStalled.insert(name);
        }
    }
    closedir(folder);
    delivered += sendWhenRoom(busy, datagram, size, deadline, stillStalled);
    stalledPeers = std::move(stillStalled);
    return delivered > 0;
}

int TOV_MessageSocket() { return ll::suiteio::ownEndpoint().fd; }

int TOV_ReceiveMessage(unsigned* wParam, intptr_t* lParam) {
    int fd = ll::suiteio::ownEndpoint().fd;
    if (fd < 0) return 0;
    for (;;) {
        unsigned char data[ll::suiteio::kWireMaxSize + 1];
        alignas(cmsghdr) unsigned char control[CMSG_SPACE(sizeof(ucred))];
        iovec io{data, sizeof data};
        msghdr header{};
        header.msg_iov = &io;
        header.msg_iovlen = 1;
        header.msg_control = control;
        header.msg_controllen = sizeof control;
        ssize_t n = recvmsg(fd, &header, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
        if (n < 0) {
            if (errno == EINTR) continue;
            return 0;
        }
        // Truncated control data means descriptors were passed: never ours.
        if (header.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) continue;
        const ucred* sender = credentialsOf(header);
        ll::suiteio::WireMessage message;
        if (!sender || sender->uid != getuid() ||
            !ll::suiteio::decodeMessage(data, static_cast<std::size_t>(n), message))
            continue;

        std::lock_guard lock(ringLock);
        intptr_t handle = ++lastHandle;
        ring[static_cast<std::size_t>(handle) % kRingSize] = Received{handle, sender->pid, message};
        if (wParam) *wParam = static_cast<unsigned>(message.kind);
        if (lParam) *lParam = handle;
        return 1;
    }
}

int IsMessageMine(intptr_t lParam) {
    std::lock_guard lock(ringLock);
    const Received* r = lookup(lParam);
    return r && r->sender == getpid();
}

int GetMessageData(intptr_t lParam, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    std::lock_guard lock(ringLock);
    const Received* r = lookup(lParam);
    int n = r ? static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(size - 1), r->message.length)) : 0;
    if (n) std::copy_n(r->message.text, n, buffer);
    buffer[n] = 0;
    return n;
}
