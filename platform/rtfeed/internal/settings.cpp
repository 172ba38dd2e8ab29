// Reading and writing the feed's settings through the profile functions.
// Numbers are read as text (a seed may need more than an int's bits); one
// that is not a whole number of 0 or more counts as missing.
#include "platform/rtfeed/internal/settings.h"

#include "platform/profile/profile.h"
#include "platform/suiteio/home.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace ll::feed {
namespace {

// The value is overwritten even when the result is false, so a caller with a default to keep must
// read into a variable of its own, as ReadFeedSettings does for Source.
bool Read(const char* key, std::string& value) {
    char text[512];
    const unsigned n = GetPrivateProfileString(kSettingsSection, key, "", text, sizeof text, kSettingsFile);
    value.assign(text, n);
    return n > 0;
}

template <class Number>
bool ReadNumber(const char* key, Number& value) {
    std::string text;
    if (!Read(key, text)) return false;
    // strtoull sets errno on overflow but never clears it, so an old error would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(text.c_str(), &end, 10);
    // The end check refuses trailing text such as "10x". The cap at INT64_MAX keeps the cast to a
    // signed Number from turning negative.
    if (errno != 0 || *end != 0 || text[0] == '-' || n > static_cast<unsigned long long>(INT64_MAX)) return false;
    value = static_cast<Number>(n);
    return true;
}

bool Write(const char* key, const std::string& value) {
    return WritePrivateProfileString(kSettingsSection, key, value.c_str(), kSettingsFile) != 0;
}

// Bytes from 0x80 up pass, so UTF-8 names are accepted; without the cast a signed char would make
// them negative and fail them.
bool IsPrintable(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) return false;
    return true;
}

}  // namespace

FeedSettings ReadFeedSettings() {
    FeedSettings s;
    std::string source;
    const bool haveSource = Read("Source", source);
    // Other text leaves the default source in place, yet still counts towards complete.
    if (source == kReplay) s.source = kReplay;
    Read("Replay", s.replay);
    const bool haveSpeed = ReadNumber("Speed", s.speed);
    const bool haveSeed = ReadNumber("Seed", s.seed);
    Read("User", s.user);
    s.complete = haveSource && haveSpeed && haveSeed;
    return s;
}

bool WriteFeedSettings(const FeedSettings& s) {
    // Each result is stored before they are combined, so a failed write does not keep the later
    // keys from being written.
    const bool source = Write("Source", s.source), replay = Write("Replay", s.replay);
    const bool speed = Write("Speed", std::to_string(s.speed)), seed = Write("Seed", std::to_string(s.seed));
    const bool user = Write("User", s.user);
    return source && replay && speed && seed && user;
}

std::string ApplySetup(const std::string& server, const std::string& user, FeedSettings& settings) {
    if (server.empty() || !IsPrintable(server))
        return "Error - Enter \"simulate\" or the name of a recorded session file.";
    if (user.empty() || !IsPrintable(user)) return "Error - Enter a user name.";
    if (server != kSimulate) {
        const std::string path = server[0] == '/' ? server : TOV_HomePath(server);
        if (access(path.c_str(), R_OK) != 0) return "Error - The recorded session file cannot be found.";
    }
    // Reached only after every check has passed, so an error leaves the settings untouched. Speed
    // and seed keep their values.
    settings.source = server == kSimulate ? kSimulate : kReplay;
    settings.replay = server == kSimulate ? std::string() : server;
    settings.user = user;
    return {};
}

}  // namespace ll::feed
