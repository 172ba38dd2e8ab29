// The control socket: one listening stream socket per process, served from
// the event loop one short connection at a time. The socket file is removed
// when the server goes.
#include "ui/control.h"

#include "platform/suiteio/runtime.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kRequestMax = 64;
constexpr int kRequestWaitMs = 250;

std::string controlFolder() {
    std::string runtime = TOV_RuntimeFolder();
    if (runtime.empty()) return {};  // the runtime folder is not ours alone
    std::string folder = runtime + "/control";
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & 077) != 0)
        return {};
    return folder;
}

// Reads one line (without '\n') within the deadline; false when none came.
bool readLine(int fd, std::string& line, int timeoutMs) {
    line.clear();
    while (line.size() < kRequestMax) {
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

void writeLine(int fd, const std::string& text) {
    std::string line = text + "\n";
    (void)!send(fd, line.data(), line.size(), MSG_NOSIGNAL);
}

bool hasDialogWindow(const QWidget* main) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && w->isVisible() && qobject_cast<QDialog*>(w)) return true;
    return false;
}

}  // namespace

std::string ControlSocketPath(pid_t pid) {
    std::string folder = controlFolder();
    return folder.empty() ? std::string() : folder + "/" + std::to_string(pid);
}

std::string SendControlRequest(pid_t pid, const std::string& request, int timeoutMs) {
    std::string path = ControlSocketPath(pid);
    sockaddr_un address;
    socklen_t length;
    if (path.empty() || !TOV_SocketAddress(path, address, length)) return {};
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return {};
    std::string reply;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) {
        writeLine(fd, request);
        if (!readLine(fd, reply, timeoutMs)) reply.clear();
    }
    close(fd);
    return reply;
}

ControlServer::ControlServer() {
    std::string path = ControlSocketPath(getpid());
    sockaddr_un address;
    socklen_t length;
    if (path.empty() || !TOV_SocketAddress(path, address, length)) return;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    unlink(path.c_str());  // a pid is never shared by two live processes
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, 4) != 0) {
        close(fd);
        return;
    }
    fd_ = fd;
    path_ = path;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { serveOne(); });
}

ControlServer::~ControlServer() {
    notifier_.reset();
    if (fd_ < 0) return;
    close(fd_);
    unlink(path_.c_str());
}

void ControlServer::setMainWindow(QWidget* window) { window_ = window; }

std::string ControlServer::answer(const std::string& request) {
    QWidget* main = window_.data();
    if (request == "activate") {
        if (main) {
            main->show();
            main->raise();
            main->activateWindow();
        }
        return "ok";
    }
    if (request == "close") {
        // Closing may end the program: reply first, close from the event loop.
        if (main) QTimer::singleShot(0, main, [main] { main->close(); });
        return "ok";
    }
    if (request == "windows")
        return std::string("windows ") + (main ? "1" : "0") + (hasDialogWindow(main) ? " 1" : " 0");
    return "error";
}

void ControlServer::serveOne() {
    int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    ucred peer{};
    socklen_t size = sizeof peer;
    std::string request;
    if (getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != geteuid())
        writeLine(client, "refused");
    else if (readLine(client, request, kRequestWaitMs))
        writeLine(client, answer(request));
    close(client);
}
