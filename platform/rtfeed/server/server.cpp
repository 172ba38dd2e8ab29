// The serving loop. Output goes out without blocking: what a client does not
// take stays queued in the core, and while a client has more than the core's
// high water queued the server reads no more of its requests and the
// source's clock waits (the feed falls behind rather than dropping data).
// A client that takes nothing for 30 seconds while over the high water is
// cut off, so one stuck program cannot stop the feed for good.
#include "platform/rtfeed/server/server.h"

#include "platform/rtfeed/feedcontrol.h"
#include "platform/rtfeed/internal/settings.h"
#include "platform/rtfeed/rtservice.h"
#include "platform/rtfeed/server/replay.h"
#include "platform/rtfeed/server/simulate.h"
#include "platform/suiteio/control.h"
#include "platform/suiteio/runtime.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/file.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

namespace ll::feed {
namespace {

// Runs the whole server on one thread: each turn of Run advances the feed, flushes what the core
// queued, then waits in epoll and handles what became ready. Bytes from a client pass from Read to
// Handle, which feeds whole frames to the core; the core's output for that connection leaves
// through Flush. Interest keeps each client's epoll registration in step with its queue, and Close
// is where a client leaves the map. Listen must succeed before Run, since it makes the descriptors
// that Run waits on.
constexpr int kStuckSeconds = 30, kControlWaitMs = 250;
constexpr std::size_t kReadChunk = 64 * 1024;

const char kForeignText[] = "The feed server serves only its own user.";

// Handed to the core as a function, so the core makes the source by calling it. Only the replay
// branch can fill in `reason`.
std::unique_ptr<FeedSource> MakeSource(std::string& reason) {
    const FeedSettings settings = ReadFeedSettings();
    if (settings.source == kReplay) return MakeReplaySource(settings, reason);
    return MakeSimulatedSource(settings);
}

int ListenOn(const std::string& path) {
    sockaddr_un address;
    socklen_t length;
    if (!TOV_SocketAddress(path, address, length)) return -1;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    unlink(path.c_str());  // left by a server that is gone: the lock is ours
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, 64) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// No EPOLLET, so a descriptor is reported again on each wait until it has been drained. The
// descriptor is also the event's data, which is how Run tells the sources apart.
void Watch(int epoll, int fd, uint32_t events) {
    epoll_event event{};
    event.events = events;
    event.data.fd = fd;
    epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event);
}

}  // namespace

FeedServer::FeedServer(int idleSeconds) : core_(MakeSource), idleSeconds_(idleSeconds) {}

FeedServer::~FeedServer() {
    // Close erases the entry, so the loop takes begin() afresh instead of advancing an iterator
    // that is gone.
    for (auto it = clients_.begin(); it != clients_.end(); it = clients_.begin()) Close(it->first);
    // False when Listen lost the lock, so a second server that gives up does not remove the
    // running one's socket files.
    if (SocketStillOurs()) {
        unlink(socketPath_.c_str());
        unlink(controlPath_.c_str());
    }
    // The lock goes last: the socket files are unlinked while it is still held, so no successor
    // can have bound its own in between.
    for (int fd : {listen_, control_, epoll_, timer_, signals_, lock_})
        if (fd >= 0) close(fd);
}

FeedServer::Start FeedServer::Listen(std::string& problem) {
    const std::string lockPath = FeedLockPath();
    socketPath_ = FeedSocketPath();
    controlPath_ = FeedControlPath();
    if (lockPath.empty()) {
        problem = "the runtime folder is not ours alone";
        return Start::Failed;
    }
    lock_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_ < 0) {
        problem = "the lock file cannot be made";
        return Start::Failed;
    }
    // Must come before ListenOn, which unlinks whatever is at the socket path; without the lock
    // that would cut off a live server. LOCK_NB returns at once instead of waiting for the holder.
    if (flock(lock_, LOCK_EX | LOCK_NB) != 0) return Start::AlreadyRunning;
    listen_ = ListenOn(socketPath_);
    control_ = ListenOn(controlPath_);
    struct stat st;
    if (listen_ < 0 || control_ < 0 || stat(socketPath_.c_str(), &st) != 0) {
        problem = "the feed sockets cannot be made";
        return Start::Failed;
    }
    // Remembered so that SocketStillOurs can tell this socket file from another one made later at
    // the same path.
    socketInode_ = st.st_ino;

    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    // Unblocked, SIGTERM and SIGINT would take their default action and end the process before the
    // signalfd could report them, skipping the destructor's clean-up.
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    signals_ = signalfd(-1, &stop, SFD_NONBLOCK | SFD_CLOEXEC);
    timer_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    // Interval and first expiry are both one second; a zero first expiry would leave the timer
    // disarmed.
    const itimerspec everySecond{{1, 0}, {1, 0}};
    timerfd_settime(timer_, 0, &everySecond, nullptr);
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    for (int fd : {listen_, control_, timer_, signals_}) Watch(epoll_, fd, EPOLLIN);
    return Start::Listening;
}

int FeedServer::Run() {
    epoll_event events[64];
    while (!quit_) {
        int wait = core_.Advance();
        for (auto it = clients_.begin(); it != clients_.end();) Flush((it++)->first);  // Flush may close
        // Held to a second at most: a negative wait such as -1 becomes 1000 ms, while 0 only
        // polls, so the feed goes straight on.
        if (wait < 0 || wait > 1000) wait = 1000;
        const int n = epoll_wait(epoll_, events, 64, wait);
        // A failed wait gives n = -1, so the loop body is skipped and the next turn starts over.
        for (int i = 0; i < n && !quit_; ++i) {
            const int fd = events[i].data.fd;
            if (fd == listen_)
                Accept();
            else if (fd == control_)
                ServeControl();
            else if (fd == timer_)
                EverySecond();
            else if (fd == signals_)
                quit_ = true;
            else if (clients_.count(fd)) {
                // Hang-ups and errors are reported even when not asked for; recv then shows what
                // happened. Read may close the client, hence the second look in the map before
                // Flush.
                if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) Read(fd);
                if (clients_.count(fd) && (events[i].events & EPOLLOUT)) Flush(fd);
            }
        }
    }
    return 0;
}

void FeedServer::Accept() {
    for (;;) {
        const int fd = accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        // While the feed is dropped, connections are still taken and closed at once, so callers
        // see a disconnect instead of waiting in the backlog.
        if (down_) {
            close(fd);
            continue;
        }
        if (!TOV_PeerIsOurs(fd)) {
            std::vector<uint8_t> refusal;
            // This peer has no connection in the core, so the refusal frame is built here and sent
            // directly, once, with its result ignored.
            FrameWriter(refusal).Refused(RTERR_LOGIN_REFUSED, kForeignText);
            (void)!send(fd, refusal.data(), refusal.size(), MSG_NOSIGNAL);
            close(fd);
            continue;
        }
        setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kServerSendBuffer, sizeof kServerSendBuffer);
        Client& client = clients_[fd];
        client.conn = core_.Attach();
        // Must match what Watch registers next, because Interest skips the system call when the
        // two agree.
        client.events = EPOLLIN;
        Watch(epoll_, fd, EPOLLIN);
        idleFor_ = 0;
    }
}

void FeedServer::ServeControl() {
    while (AnswerControlConnection(
        control_, [this](const std::string& request) { return Control(request); }, kControlWaitMs)) {}
}

std::string FeedServer::Control(const std::string& request) {
    std::istringstream words(request);
    std::string verb, extra;
    words >> verb;
    if (verb == "refuse") {
        core_.RefuseNextLogin();
    } else if (verb == "drop") {
        // Stays set until "up", so clients closed here cannot come straight back.
        down_ = true;
        while (!clients_.empty()) Close(clients_.begin()->first);
    } else if (verb == "up") {
        down_ = false;
    } else if (verb == "limit") {
        int limit = -1;
        if (!(words >> limit) || limit < 0) return "error";
        core_.SetLimit(limit);
    } else if (verb == "tick") {
        std::string symbol;
        double price = 0;
        uint32_t volume = 100;
        if (!(words >> symbol >> price)) return "error";
        // The volume is optional: "tick ABC 12.5" reaches the end of the text while reading the
        // price and trades 100, while "tick ABC 12.5 300" trades 300.
        if (!words.eof() && !(words >> volume)) return "error";
        if (!core_.Trade(symbol, price, volume)) return "error";
    } else if (verb == "status") {
        return "clients " + std::to_string(core_.LoggedIn()) + " symbols " + std::to_string(core_.WatchedSymbols());
    } else if (verb == "quit") {
        quit_ = true;
    } else {
        return "error";
    }
    // A leftover word makes the reply "error", though the verb has acted by then.
    return words >> extra ? "error" : "ok";
}

void FeedServer::Read(int fd) {
    Client& client = clients_[fd];
    for (;;) {
        const std::size_t at = client.in.size();
        // Grows the buffer by a chunk, receives into its tail and cuts it back to what came: with
        // 10 bytes held and 100 received, it goes from 10 to 65546 to 110.
        client.in.resize(at + kReadChunk);
        const ssize_t got = recv(fd, client.in.data() + at, kReadChunk, 0);
        client.in.resize(at + (got > 0 ? static_cast<std::size_t>(got) : 0));
        if (got > 0) continue;
        if (got < 0 && errno == EINTR) continue;
        // Zero means the peer closed its end. EAGAIN means the socket is drained, the one outcome
        // that goes on to Handle.
        if (got == 0 || errno != EAGAIN) {
            Close(fd);
            return;
        }
        break;
    }
    Handle(fd);
}

// The whole frames received, while the client's output stays under the high water.
void FeedServer::Handle(int fd) {
    Client& client = clients_[fd];
    std::size_t used = 0;
    // Checked before each frame, as Receive may add output; a burst of requests stops once its
    // replies pass the high water, and the rest waits in `in` until Flush empties the queue.
    while (!client.closing && core_.Output(client.conn).size() - client.sent <= FeedCore::kHighWater) {
        const std::size_t size = FrameSize(client.in.data() + used, client.in.size() - used);
        // An incomplete frame stays at the front of `in` for the next Read to complete.
        if (size == 0) break;
        if (size == SIZE_MAX || !core_.Receive(client.conn, client.in.data() + used, size)) {
            client.closing = true;  // a goodbye, a refusal or a frame that cannot be read
            break;
        }
        used += size;
    }
    client.in.erase(client.in.begin(), client.in.begin() + static_cast<std::ptrdiff_t>(used));
    Interest(fd);
}

void FeedServer::Flush(int fd) {
    Client& client = clients_[fd];
    std::vector<uint8_t>& out = core_.Output(client.conn);
    while (client.sent < out.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // that would end the server.
        const ssize_t sent = send(fd, out.data() + client.sent, out.size() - client.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            client.sent += static_cast<std::size_t>(sent);
            client.stuckSeconds = 0;
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && errno == EAGAIN) break;
        Close(fd);
        return;
    }
    if (client.sent == out.size()) {
        out.clear();
        client.sent = 0;
        if (client.closing) {
            Close(fd);
            return;
        }
        // These bytes have already left the socket, so epoll would not report them again.
        if (!client.in.empty()) Handle(fd);      // requests held back while the output was high
    } else if (2 * client.sent >= out.size()) {  // what was sent goes once it is half the queue
        // The bytes moved never exceed those just dropped: of 300 queued, 100 sent leaves the
        // queue alone, while 150 sent moves the other 150 down.
        out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(client.sent));
        client.sent = 0;
    }
    if (clients_.count(fd)) Interest(fd);
}

void FeedServer::Interest(int fd) {
    Client& client = clients_[fd];
    const std::size_t queued = core_.Output(client.conn).size() - client.sent;
    // EPOLLOUT is asked for only with bytes queued; a writable socket with nothing to send would
    // wake the loop without pause.
    uint32_t events = queued > 0 ? static_cast<uint32_t>(EPOLLOUT) : 0u;
    if (!client.closing && queued <= FeedCore::kHighWater) events |= EPOLLIN;
    if (events == client.events) return;
    client.events = events;
    epoll_event event{};
    event.events = events;
    event.data.fd = fd;
    epoll_ctl(epoll_, EPOLL_CTL_MOD, fd, &event);
}

void FeedServer::Close(int fd) {
    auto found = clients_.find(fd);
    if (found == clients_.end()) return;
    core_.Detach(found->second.conn);
    // Taken out of epoll while the number still names this socket; after close the system may give
    // it to a new connection.
    epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
    close(fd);
    clients_.erase(found);
}

void FeedServer::EverySecond() {
    uint64_t expirations;
    (void)!read(timer_, &expirations, sizeof expirations);
    core_.Heartbeat();
    idleFor_ = clients_.empty() ? idleFor_ + 1 : 0;
    if (idleFor_ >= idleSeconds_ || !SocketStillOurs()) quit_ = true;
    // Collected first and closed afterwards, since Close erases from the map being walked.
    std::vector<int> stuck;
    for (auto& [fd, client] : clients_)
        if (core_.Output(client.conn).size() - client.sent > FeedCore::kHighWater &&
            ++client.stuckSeconds >= kStuckSeconds)
            stuck.push_back(fd);
    for (int fd : stuck) Close(fd);
}

bool FeedServer::SocketStillOurs() const {
    struct stat st;
    // An inode of 0 means Listen never got as far as binding.
    return socketInode_ != 0 && stat(socketPath_.c_str(), &st) == 0 && st.st_ino == socketInode_;
}

}  // namespace ll::feed
