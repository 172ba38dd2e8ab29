// The directory names cache: a few folders' names by their folded spelling,
// each with the folder's identity and modification time as they were read.
// Guarded by one lock: the file services may be called from any thread.
#include "platform/suiteio/internal/dirnames.h"

#include "platform/suiteio/files.h"
#include "platform/suiteio/names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <list>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace ll::suiteio {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kFolders = 8;  // the folders kept, the most recently used first
// The coarsest step of file times: a change within it of a listing may leave
// the folder's time as it was.
constexpr int64_t kTickNs = 10'000'000;
// The longest that names brought up to date by own changes are used unread.
constexpr auto kAdoptedLife = std::chrono::seconds(1);

struct Folder {
    std::string dir;
    bool read = false;
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};       // the folder's time the names go with
    Clock::time_point listed;  // when the names were read
    bool vouched = false;      // read at least a tick after the folder's last change
    bool adopted = false;      // own changes since, which the names have taken in
    // Every spelling of each folded name, as the folder lists them.
    std::unordered_map<std::string, std::vector<std::string>> names;
};

std::mutex lock;
std::list<Folder> folders;

std::string folderPath(const std::string& dir) { return dir.empty() ? "." : dir; }

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Whether a tick has passed since a file time. File times are real time, so
// this one check reads the system clock.
bool settled(const timespec& modified) {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const int64_t age = (now.tv_sec - modified.tv_sec) * 1'000'000'000 + (now.tv_nsec - modified.tv_nsec);
    return age >= kTickNs;
}

bool list(Folder& f, const struct stat& st) {
    DIR* d = opendir(folderPath(f.dir).c_str());
    if (!d) return false;
    f.names.clear();
    while (const dirent* e = readdir(d)) f.names[foldedName(e->d_name)].emplace_back(e->d_name);
    closedir(d);
    f.read = true;
    f.device = st.st_dev;
    f.inode = st.st_ino;
    f.modified = st.st_mtim;
    f.listed = Clock::now();
    f.vouched = settled(st.st_mtim);
    f.adopted = false;
    return true;
}

// Whether the names are those of the folder as stat sees it. A listing made
// within a tick of the folder's last change may have missed a change in the
// same tick, so it is read again; names that took in own changes may have
// missed another's change at the same moment, so they are read again after
// a second.
bool current(const Folder& f, const struct stat& st) {
    if (!f.read || f.device != st.st_dev || f.inode != st.st_ino || !sameTime(f.modified, st.st_mtim)) return false;
    return f.adopted ? Clock::now() - f.listed < kAdoptedLife : f.vouched;
}

std::list<Folder>::iterator find(const std::string& dir) {
    return std::find_if(folders.begin(), folders.end(), [&](const Folder& f) { return f.dir == dir; });
}

// The folder's names, read again where they may not be current, moved to the
// front; null when the folder cannot be read.
Folder* namesOf(const std::string& dir) {
    struct stat st;
    if (stat(folderPath(dir).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
    auto at = find(dir);
    if (at == folders.end()) {
        if (folders.size() == kFolders) folders.pop_back();
        folders.emplace_front();
        folders.front().dir = dir;
    } else {
        folders.splice(folders.begin(), folders, at);
    }
    Folder& f = folders.front();
    if (current(f, st) || list(f, st)) return &f;
    folders.pop_front();
    return nullptr;
}

// The kept folder of a resolved path (name gets the path's last component)
// after this process changed it, to take the change in: its time now is the
// one the names go with.
Folder* changed(const std::string& path, std::string& name) {
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto at = find(dir);
    if (at == folders.end() || !at->read) return nullptr;
    struct stat st;
    if (stat(folderPath(dir).c_str(), &st) != 0 || at->device != st.st_dev || at->inode != st.st_ino) {
        folders.erase(at);
        return nullptr;
    }
    at->modified = st.st_mtim;
    at->adopted = true;
    return &*at;
}

}  // namespace

std::optional<std::string> findIgnoringCase(const std::string& dir, std::string_view name, bool* readable) {
    std::lock_guard hold(lock);
    const Folder* f = namesOf(dir);
    if (readable) *readable = f != nullptr;
    if (!f) return std::nullopt;
    const auto spellings = f->names.find(foldedName(name));
    if (spellings == f->names.end()) return std::nullopt;
    return *std::min_element(spellings->second.begin(), spellings->second.end(),
                             [](const std::string& a, const std::string& b) { return listsBefore(a, b); });
}

void noteCreated(const std::string& path) {
    std::lock_guard hold(lock);
    std::string name;
    Folder* f = changed(path, name);
    if (!f || name.empty()) return;
    std::vector<std::string>& spellings = f->names[foldedName(name)];
    if (std::find(spellings.begin(), spellings.end(), name) == spellings.end()) spellings.push_back(name);
}

void noteRemoved(const std::string& path) {
    std::lock_guard hold(lock);
    std::string name;
    Folder* f = changed(path, name);
    if (!f || name.empty()) return;
    const auto spellings = f->names.find(foldedName(name));
    if (spellings == f->names.end()) return;
    std::erase(spellings->second, name);
    if (spellings->second.empty()) f->names.erase(spellings);
}

void noteTouched(const std::string& path) {
    std::lock_guard hold(lock);
    std::string name;
    changed(path, name);
}

}  // namespace ll::suiteio

void ll::NoteFileCreated(const std::string& path) { ll::suiteio::noteCreated(path); }
void ll::NoteFolderTouched(const std::string& path) { ll::suiteio::noteTouched(path); }
