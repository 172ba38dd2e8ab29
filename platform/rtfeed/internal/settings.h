// The feed's settings, section [Feed] of "flinto.ini" in the suite home:
// Source ("simulate" or "replay"), Replay (the recorded session file, a
// name relative to the suite home or a whole path), Speed (feed seconds per
// real second; 0 holds the feed's clock still), Seed (of the simulation)
// and User (sent with the log-in). Read by the library and by the server.
#pragma once

#include "platform/rtfeed/api.h"

#include <cstdint>
#include <string>

namespace ll::feed {

inline constexpr char kSettingsFile[] = "flinto.ini";
inline constexpr char kSettingsSection[] = "Feed";
inline constexpr char kSimulate[] = "simulate";
inline constexpr char kReplay[] = "replay";

struct FeedSettings {
    std::string source = kSimulate;
    std::string replay;
    int64_t speed = 1;
    uint64_t seed = 1;
    std::string user;
    bool complete = false;  // Source, Speed and Seed were all there
};

// Missing or unreadable values take the defaults above.
FLINTO_API FeedSettings ReadFeedSettings();
// Nonzero when every key was written.
bool WriteFeedSettings(const FeedSettings& settings);

// Checks what the set-up form holds (the feed server: "simulate" or a
// recorded session file; the user name) and fills the settings from it;
// the message for the user when it does not hold up, else empty.
std::string ApplySetup(const std::string& server, const std::string& user, FeedSettings& settings);

}  // namespace ll::feed
