// The control socket's folder and its client: one short connection per
// request, one line each way.
#include "platform/suiteio/control.h"

#include "platform/suiteio/runtime.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr std::size_t kLineMax = 64;

}  // namespace

bool ReadControlLine(int fd, std::string& line, int timeoutMs) {
    line.clear();
    while (line.size() < kLineMax) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char c;
        ssize_t got = read(fd, &c, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        if (c == '\n') return true;
        line += c;
    }
    return false;
}

void WriteControlLine(int fd, const std::string& text) {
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
    if (!ReadControlLine(fd, reply, timeoutMs)) reply.clear();
    close(fd);
    return reply;
}

bool AnswerControlConnection(int listenFd, const std::function<std::string(const std::string&)>& answer,
                             int waitMs) {
    const int client = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return false;
    std::string request;
    if (!TOV_PeerIsOurs(client))
        WriteControlLine(client, "refused");
    else if (ReadControlLine(client, request, waitMs))
        WriteControlLine(client, answer(request));
    close(client);
    return true;
}
