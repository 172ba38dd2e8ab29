// The feed's places in the runtime folder and the control channel's client.
#include "platform/rtfeed/feedcontrol.h"

#include "platform/suiteio/control.h"
#include "platform/suiteio/runtime.h"

#include <sys/stat.h>

#include <chrono>
#include <thread>

namespace ll {
namespace {

// Without a feed folder the path stays empty instead of becoming one at the root, such as
// "/socket".
std::string InFeedFolder(const char* name) {
    const std::string folder = FeedFolder();
    return folder.empty() ? std::string() : folder + "/" + name;
}

}  // namespace

std::string FeedFolder() { return TOV_RuntimeSubfolder("feed"); }
std::string FeedSocketPath() { return InFeedFolder("socket"); }
std::string FeedControlPath() { return InFeedFolder("control"); }
std::string FeedLockPath() { return InFeedFolder("lock"); }

std::string FeedControl(const std::string& request, int timeoutMs) {
    const std::string path = FeedControlPath();
    return path.empty() ? std::string() : SendControlLine(path, request, timeoutMs);
}

bool StopFeedServer(int timeoutMs) {
    const std::string socket = FeedSocketPath();
    // timeoutMs does not cover this request, only the wait below, so the whole call can take
    // longer than timeoutMs.
    if (FeedControl("quit") != "ok") return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    struct stat st;
    // The socket's disappearance is taken as the sign that the server has ended. With a timeout of
    // 25 ms the checks fall at about 0, 10, 20 and 30 ms, and the last one gives up if the socket
    // is still there.
    while (stat(socket.c_str(), &st) == 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace ll
