// The control socket's folder and its client: one short connection per
// request, one line each way.
#include "platform/suiteio/control.h"

#include "platform/suiteio/runtime.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

constexpr std::size_t kLineMax = 64;

}  // namespace

// The caller keeps `line` between calls: a Partial result leaves the bytes so far in it, and the
// next call appends to them.
ControlLine TakeControlLine(int fd, std::string& line) {
    for (;;) {
        char bytes[kLineMax + 1];
        // Asks for no more than 64 characters and the '\n' in total: with 60 held, 5 more. A
        // Partial line has at most 64, so the count never falls to 0, which would look like a
        // closed peer.
        ssize_t got = recv(fd, bytes, kLineMax + 1 - line.size(), MSG_DONTWAIT);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return ControlLine::Partial;
        if (got <= 0) return ControlLine::Failed;
        const auto* end = static_cast<const char*>(std::memchr(bytes, '\n', static_cast<std::size_t>(got)));
        line.append(bytes, static_cast<std::size_t>(end ? end - bytes : got));
        if (end && line.size() <= kLineMax) return ControlLine::Whole;
        if (line.size() > kLineMax || end) return ControlLine::Failed;
    }
}

bool ReadControlLine(int fd, std::string& line, int timeoutMs) {
    line.clear();
    // One deadline covers the whole line, so a peer sending a byte at a time cannot stretch the
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        ControlLine got = TakeControlLine(fd, line);
        if (got != ControlLine::Partial) return got == ControlLine::Whole;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        // An interrupted poll goes round again with the time that is left.
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) == 0) return false;
    }
}

void WriteControlLine(int fd, const std::string& text) {
    // MSG_NOSIGNAL turns a vanished peer into an ignored error instead of a SIGPIPE that could end
    // the process.
    std::string line = text + "\n";
    (void)!send(fd, line.data(), line.size(), MSG_NOSIGNAL);
}

std::string ControlSocketPath(pid_t pid) {
    std::string folder = TOV_RuntimeSubfolder("control");
    return folder.empty() ? std::string() : folder + "/" + std::to_string(pid);
}

std::string SendControlRequest(pid_t pid, const std::string& request, int timeoutMs) {
    std::string path = ControlSocketPath(pid);
    return path.empty() ? std::string() : SendControlLine(path, request, timeoutMs);
}

std::string SendControlLine(const std::string& path, const std::string& request, int timeoutMs) {
    int fd = TOV_ConnectSocket(path);
    if (fd < 0) return {};
    std::string reply;
    WriteControlLine(fd, request);
    // Drops a partial reply, so the caller gets a whole line or an empty string.
    if (!ReadControlLine(fd, reply, timeoutMs)) reply.clear();
    close(fd);
    return reply;
}

bool AnswerControlConnection(int listenFd, const std::function<std::string(const std::string&)>& answer, int waitMs) {
    const int client = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return false;
    std::string request;
    // The peer is checked before its request is read. True is returned even for a refused or
    // silent peer, since a connection was taken.
    if (!TOV_PeerIsOurs(client))
        WriteControlLine(client, "refused");
    else if (ReadControlLine(client, request, waitMs))
        WriteControlLine(client, answer(request));
    close(client);
    return true;
}
