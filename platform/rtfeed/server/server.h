// The feed server's process: one thread and one epoll loop over the feed
// socket, the control socket, the clients, a one-second timer and the
// termination signals. It serves our own user only, one server per runtime
// folder (a lock file decides), and ends by itself after `idleSeconds`
// without a client, or when its socket file is taken away.
#pragma once

#include "platform/rtfeed/internal/core.h"

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace ll::feed {

class FeedServer {
public:
    explicit FeedServer(int idleSeconds);
    ~FeedServer();
    FeedServer(const FeedServer&) = delete;
    FeedServer& operator=(const FeedServer&) = delete;

    enum class Start { Listening, AlreadyRunning, Failed };
    // Takes the lock and binds the sockets.
    Start Listen(std::string& problem);
    // Serves until told to quit or idle; the exit status.
    int Run();

    // A control request's reply line.
    std::string Control(const std::string& request);

private:
    struct Client {
        int conn = -1;
        std::vector<uint8_t> in;
        std::size_t sent = 0;  // of the core's output
        bool closing = false;  // close once the output is sent
        uint32_t events = 0;   // epoll interest now registered
        int stuckSeconds = 0;  // with more than the high water unsent
    };

    void Accept();
    void ServeControl();
    void Read(int fd);
    void Handle(int fd);
    void Flush(int fd);
    void Close(int fd);
    void Interest(int fd);
    void EverySecond();
    bool SocketStillOurs() const;

    FeedCore core_;
    std::map<int, Client> clients_;
    int idleSeconds_, idleFor_ = 0;
    bool down_ = false, quit_ = false;
    int lock_ = -1, listen_ = -1, control_ = -1, epoll_ = -1, timer_ = -1, signals_ = -1;
    std::string socketPath_, controlPath_;
    ino_t socketInode_ = 0;
};

}  // namespace ll::feed
