// The replayed feed: a recorded session file (replayfile.h) played from its
// first record on at `speed` recorded seconds per real second (0 holds it at
// its first moment). Tickers get the recorded trades, bid/ask pairs and
// quotes, and the recorded bars of their view interval; headlines and
// articles are the recorded ones; histories come from the price files.
#pragma once

#include "platform/rtfeed/internal/settings.h"
#include "platform/rtfeed/internal/source.h"

#include <memory>
#include <string>

namespace ll::feed {

// Null with the reason when the file cannot be read.
std::unique_ptr<FeedSource> MakeReplaySource(const FeedSettings& settings, std::string& reason);

}  // namespace ll::feed
