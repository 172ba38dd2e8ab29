// Directory searches. The whole listing is taken at TOV_FindFirst, sorted as
// the suite's file system listed names, and kept in a bounded table keyed by
// an id written into the caller's state; the current name is copied into the
// state as well, so a returned name lives as long as the caller's state (until
// its next search call). An unknown, stale or evicted id gives null.
#include "platform/suiteio/files.h"
#include "platform/suiteio/names.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Layout of the caller's state.
constexpr std::size_t kMagicAt = 0, kIdAt = 4, kNameAt = 12;
constexpr std::size_t kNameRoom = TOV_FIND_STATE_SIZE - kNameAt;
constexpr unsigned char kMagic[4] = {'L', 'L', 'F', 'S'};

// Walks left unfinished are evicted oldest first past this many.
constexpr std::size_t kMaxWalks = 64;

struct Walk {
    std::uint64_t id;
    std::vector<std::string> names;
    std::size_t next = 0;
};

std::mutex walksLock;
std::vector<Walk> walks;  // oldest first
std::uint64_t lastId = 0;

std::uint64_t idIn(const void* state) {
    auto bytes = static_cast<const unsigned char*>(state);
    if (std::memcmp(bytes + kMagicAt, kMagic, sizeof kMagic) != 0) return 0;
    std::uint64_t id;
    std::memcpy(&id, bytes + kIdAt, sizeof id);
    return id;
}

void writeId(void* state, std::uint64_t id) {
    auto bytes = static_cast<unsigned char*>(state);
    std::memcpy(bytes + kMagicAt, kMagic, sizeof kMagic);
    std::memcpy(bytes + kIdAt, &id, sizeof id);
}

void writeState(void* state, std::uint64_t id, const std::string& name) {
    writeId(state, id);
    auto bytes = static_cast<unsigned char*>(state);
    std::size_t n = std::min(name.size(), kNameRoom - 1);
    std::memcpy(bytes + kNameAt, name.data(), n);
    bytes[kNameAt + n] = 0;
}

std::vector<Walk>::iterator walkFor(std::uint64_t id) {
    return std::find_if(walks.begin(), walks.end(), [id](const Walk& w) { return id != 0 && w.id == id; });
}

// Hands out the walk's next name through the state, or ends the walk (the
// last name stays in the state, as the suite's search data kept it).
const char* step(std::vector<Walk>::iterator walk, void* state) {
    if (walk->next == walk->names.size()) {
        walks.erase(walk);
        writeId(state, 0);
        return nullptr;
    }
    writeState(state, walk->id, walk->names[walk->next++]);
    return static_cast<const char*>(state) + kNameAt;
}

std::vector<std::string> listMatches(const std::string& folder, std::string_view pattern) {
    std::vector<std::string> names;
    DIR* d = opendir(folder.c_str());
    if (!d) return names;
    while (const dirent* e = readdir(d))
        if (ll::suiteio::matchesPattern(pattern, e->d_name)) names.emplace_back(e->d_name);
    closedir(d);
    std::sort(names.begin(), names.end(), ll::suiteio::listsBefore);
    return names;
}

}  // namespace

const char* TOV_FindFirst(const char* pattern, void* state) {
    if (!state) return nullptr;
    std::string path = pattern ? pattern : "";
    std::replace(path.begin(), path.end(), '\\', '/');
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : TOV_ResolvePath(path.substr(0, slash + 1).c_str());
    std::string filePattern = slash == std::string::npos ? path : path.substr(slash + 1);

    std::vector<std::string> names;
    if (!filePattern.empty()) names = listMatches(folder, filePattern);

    std::lock_guard lock(walksLock);
    if (auto old = walkFor(idIn(state)); old != walks.end()) walks.erase(old);
    if (walks.size() >= kMaxWalks) walks.erase(walks.begin());
    walks.push_back(Walk{++lastId, std::move(names)});
    return step(walks.end() - 1, state);
}

const char* TOV_FindNext(void* state) {
    if (!state) return nullptr;
    std::lock_guard lock(walksLock);
    auto walk = walkFor(idIn(state));
    return walk == walks.end() ? nullptr : step(walk, state);
}
