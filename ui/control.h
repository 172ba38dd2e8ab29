// The application-manager control socket that every Qt program of the suite
// answers. Each process listens on a stream socket named by its pid in the
// "control" folder of the suite's runtime folder (that folder is 0700 and
// ours, as for the broadcast); a connection from another user id is refused.
//
// Protocol: the client connects, sends one request line ending in '\n', and
// reads one reply line; the server then closes the connection.
//   "activate"  -> "ok"          shows the main window, raises and activates it
//   "close"     -> "ok"          asks the main window to close (after replying)
//   "windows"   -> "windows M D" M, D: 1 or 0, whether the program has a main
//                                window and a visible secondary dialog window
//   other       -> "error"
// A peer of another user id gets "refused"; a request not complete within a
// quarter of a second gets no reply.
#pragma once

#include <sys/types.h>

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

class QSocketNotifier;

// The socket path of the program with that pid; empty when the runtime
// folder is not private to us.
std::string ControlSocketPath(pid_t pid);

// Sends one request to the program with that pid and returns its reply line
// without the '\n'; empty when it cannot be reached or did not reply within
// `timeoutMs` milliseconds.
std::string SendControlRequest(pid_t pid, const std::string& request, int timeoutMs = 1000);

class ControlServer {
public:
    // Listens on this process's control socket; needs the QApplication.
    ControlServer();
    ~ControlServer();
    ControlServer(const ControlServer&) = delete;
    ControlServer& operator=(const ControlServer&) = delete;

    bool listening() const { return fd_ >= 0; }
    // The window that "activate" and "close" act on (may be null).
    void setMainWindow(QWidget* window);

    // The reply to a request line (without its '\n'); acts on the window.
    std::string answer(const std::string& request);

private:
    void serveOne();

    int fd_ = -1;
    std::string path_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QPointer<QWidget> window_;
};
