// The feed's places in the runtime folder and the control client.
#include "platform/rtfeed/feedcontrol.h"

#include "platform/suiteio/control.h"
#include "platform/suiteio/runtime.h"

namespace ll {
namespace {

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

}  // namespace ll
