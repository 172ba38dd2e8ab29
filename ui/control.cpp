// The control socket: one listening stream socket per process, served from
// the event loop. Each connection is read without blocking as its bytes come
// and dropped when its request is not whole within a quarter of a second of
// the connection. The socket file is removed when the server goes.
#include "ui/control.h"

#include "platform/suiteio/runtime.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kRequestWaitMs = 250;  // for a whole request, from the connection

// The window a dialog of the program puts in front of the main window: the
// active modal widget, else the first visible top-level dialog; null when
// none shows.
QWidget* secondaryWindow(const QWidget* main) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != main) return modal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && w->isVisible() && qobject_cast<QDialog*>(w)) return w;
    return nullptr;
}

// A minimised window is restored where it was and left behind the others;
// any other window is shown, raised and activated.
void bringForward(QWidget* window) {
    if (window->isMinimized()) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

struct ControlServer::Client {
    explicit Client(int socket) : fd{socket}, notifier(socket, QSocketNotifier::Read) {}

    struct Socket {
        int value;
        ~Socket() { close(value); }  // after the notifier on it has gone
    } fd;
    std::string line;
    QSocketNotifier notifier;
    QTimer deadline;
};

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
    clients_.clear();
    notifier_.reset();
    if (fd_ < 0) return;
    close(fd_);
    unlink(path_.c_str());
}

void ControlServer::setMainWindow(QWidget* window) { window_ = window; }

std::string ControlServer::answer(const std::string& request) {
    QWidget* main = window_.data();
    if (request == "activate") {
        QWidget* dialog = secondaryWindow(main);
        if (QWidget* target = dialog ? dialog : main) bringForward(target);
        return "ok";
    }
    if (request == "close") {
        // Closing may end the program: reply first, close from the event loop.
        if (main) QTimer::singleShot(0, main, [main] { main->close(); });
        return "ok";
    }
    if (request == "windows")
        return std::string("windows ") + (main ? "1" : "0") + (secondaryWindow(main) ? " 1" : " 0");
    return "error";
}

void ControlServer::serveOne() {
    int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0) return;
    if (!TOV_PeerIsOurs(client)) {
        WriteControlLine(client, "refused");
        close(client);
        return;
    }
    auto& entry = clients_[client];
    entry = std::make_unique<Client>(client);
    QObject::connect(&entry->notifier, &QSocketNotifier::activated, [this, client] { readRequest(client); });
    entry->deadline.setSingleShot(true);
    QObject::connect(&entry->deadline, &QTimer::timeout, [this, client] { drop(client); });
    entry->deadline.start(kRequestWaitMs);
    readRequest(client);  // the request may be there already
}

void ControlServer::readRequest(int fd) {
    const auto found = clients_.find(fd);
    if (found == clients_.end() || !found->second->notifier.isEnabled()) return;
    Client& client = *found->second;
    const ControlLine got = TakeControlLine(fd, client.line);
    if (got == ControlLine::Partial) return;
    if (got == ControlLine::Whole) WriteControlLine(fd, answer(client.line));
    drop(fd);
}

void ControlServer::drop(int fd) {
    const auto found = clients_.find(fd);
    if (found == clients_.end() || !found->second->notifier.isEnabled()) return;  // gone, or going
    found->second->notifier.setEnabled(false);
    found->second->deadline.stop();
    QTimer::singleShot(0, notifier_.get(), [this, fd] { clients_.erase(fd); });
}
