// The server side of the application-manager control socket that every Qt
// program of the suite answers; the protocol and the client are in
// platform/suiteio/control.h. Requests are read as their bytes arrive, each
// within its own deadline, so a slow client never holds up the event loop.
#pragma once

#include "ui/api.h"

#include "platform/suiteio/control.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>

class QSocketNotifier;

class TOVUI_API ControlServer {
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
    struct Client;  // a connection whose request line is still coming

    void serveOne();
    void readRequest(int fd);
    // Ends a client's connection once the event loop is back: its notifier
    // may be the one whose signal is running.
    void drop(int fd);

    int fd_ = -1;
    std::string path_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QPointer<QWidget> window_;
    std::map<int, std::unique_ptr<Client>> clients_;  // by descriptor
};
