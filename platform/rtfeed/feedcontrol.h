// Where the feed server listens, and its control channel: the feed socket,
// the control socket and the server's lock file lie in the "feed" folder of
// the suite's runtime folder, which only our user may enter.
#pragma once

#include "platform/rtfeed/rtrecords.h"

#include <string>

namespace ll {

// Empty when the runtime folder is not ours alone.
FLINTO_API std::string FeedFolder();
FLINTO_API std::string FeedSocketPath();
FLINTO_API std::string FeedControlPath();
FLINTO_API std::string FeedLockPath();

// Sends one control request and returns the server's reply line ("ok",
// "error", "clients N symbols M"); empty when no server answered. The
// requests: refuse, drop, up, limit N, tick SYMBOL PRICE [VOLUME], status,
// quit.
FLINTO_API std::string FeedControl(const std::string& request, int timeoutMs = 2000);

// Tells a running feed server to quit and waits until its socket is gone;
// false when none answered or it did not go within the time.
FLINTO_API bool StopFeedServer(int timeoutMs = 5000);

}  // namespace ll
