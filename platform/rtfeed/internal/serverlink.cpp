// Socket links. Reads take whatever waits (the socket is non-blocking);
// sends wait for room a second at most, so a server that stops reading
// counts as lost rather than hanging the program.
#include "platform/rtfeed/internal/serverlink.h"

#include "platform/rtfeed/feedcontrol.h"
#include "platform/suiteio/launch.h"
#include "platform/suiteio/runtime.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace ll::feed {
namespace {

// The start wait allows about 500 connection attempts at most, one every 10 ms.
constexpr int kStartWaitMs = 5000, kStartPollMs = 10, kSendWaitMs = 1000;

// Owns the descriptor from construction on and closes it when destroyed. Send and Receive expect
// it to be non-blocking.
class SocketLink : public Link {
public:
    explicit SocketLink(int fd) : fd_(fd) {}
    ~SocketLink() override { close(fd_); }

    int Fd() const override { return fd_; }

    bool Send(const uint8_t* data, std::size_t size) override {
        // A stream socket may take only part of the data, so the loop goes on from where it
        // stopped. After a false return part of a frame may already be sent, so the link can't be
        // used for further frames.
        while (size > 0) {
            // Without MSG_NOSIGNAL, writing to a closed peer would raise SIGPIPE and by default
            // end the program.
            ssize_t sent = send(fd_, data, size, MSG_NOSIGNAL);
            if (sent > 0) {
                data += sent;
                size -= static_cast<std::size_t>(sent);
                continue;
            }
            if (sent < 0 && errno == EINTR) continue;
            if (sent < 0 && errno == EAGAIN) {
                pollfd p{fd_, POLLOUT, 0};
                // The time limit starts anew at each wait, so a slow but steady reader can keep a
                // large send going for longer.
                if (poll(&p, 1, kSendWaitMs) > 0 && !(p.revents & (POLLERR | POLLHUP))) continue;
            }
            return false;
        }
        return true;
    }

    // Returns the bytes read, 0 when nothing waits and -1 when the peer has closed or the read
    // failed. The room must not be 0, since recv would then return 0 and look like a close.
    std::ptrdiff_t Receive(uint8_t* into, std::size_t room) override {
        for (;;) {
            ssize_t got = recv(fd_, into, room, 0);
            if (got > 0) return got;
            if (got < 0 && errno == EINTR) continue;
            return got < 0 && errno == EAGAIN ? 0 : -1;
        }
    }

private:
    int fd_;
};

// True means only that the process was started, not that it listens yet, so the caller has to keep
// trying.
bool StartServer() {
    const std::string folder = ProgramFolder();
    return !folder.empty() && StartDetached(folder + "/" + kServerProgram, {}) > 0;
}

}  // namespace

std::unique_ptr<Link> ConnectToServer(LinkProblem& problem) {
    // Set first, so the early returns below report it without further code.
    problem = LinkProblem::Unreachable;
    const std::string path = FeedSocketPath();
    if (path.empty()) return nullptr;
    int fd = TOV_ConnectSocket(path);
    // A missing socket or one nobody listens on suggests that no server runs; other errors don't
    // start one. This relies on errno as TOV_ConnectSocket left it, so no call may come between.
    if (fd < 0 && (errno == ENOENT || errno == ECONNREFUSED) && StartServer()) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartWaitMs);
        while (fd < 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kStartPollMs));
            fd = TOV_ConnectSocket(path);
        }
    }
    if (fd < 0) return nullptr;
    if (!TOV_PeerIsOurs(fd)) {
        // No SocketLink owns the descriptor yet, so it must be closed by hand.
        close(fd);
        problem = LinkProblem::Foreign;
        return nullptr;
    }
    // Needed before the link is used: on a blocking socket Receive would wait instead of returning
    // 0.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    problem = LinkProblem::None;
    return std::make_unique<SocketLink>(fd);
}

}  // namespace ll::feed
