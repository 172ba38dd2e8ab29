// Scratch files: made beside what they are for under one pattern, "~tov",
// six characters and ".tmp", and held through a handle by their maker, so
// that a maker that dies leaves a file anyone may recognise as stale: no
// handle holds it any more. The first scratch file a process makes in a
// directory sweeps such files from it.
#include "platform/suiteio/files.h"
#include "platform/suiteio/internal/handles.h"
#include "platform/suiteio/internal/share.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <set>
#include <string_view>
#include <utility>

namespace {

constexpr const char kPrefix[] = "~tov";
constexpr const char kSuffix[] = ".tmp";
constexpr std::size_t kRandomChars = 6;
constexpr int kTries = 100;

bool isScratchName(std::string_view name) {
    constexpr std::size_t prefix = sizeof kPrefix - 1, suffix = sizeof kSuffix - 1;
    return name.size() == prefix + kRandomChars + suffix && name.starts_with(kPrefix) && name.ends_with(kSuffix);
}

std::string randomChars() {
    static constexpr char kChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    unsigned char bytes[kRandomChars];
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        // Failing the random source, the clock and the process differ between makers.
        auto seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
        seed = seed * 31 + static_cast<unsigned long long>(getpid());
        for (unsigned char& b : bytes) b = static_cast<unsigned char>(seed >>= 5);
    }
    std::string text;
    for (unsigned char b : bytes) text += kChars[b % (sizeof kChars - 1)];
    return text;
}

// Deletes the scratch files of the directory that no handle holds, each only
// once it holds the file exclusively itself.
void sweep(const std::string& directory) {
    DIR* d = opendir(directory.c_str());
    if (!d) return;
    while (const dirent* e = readdir(d)) {
        if (!isScratchName(e->d_name)) continue;
        const std::string path = directory + e->d_name;
        ll::suiteio::ExclusiveUse use(path);
        if (use.held()) unlink(path.c_str());
    }
    closedir(d);
}

// Sweeps a directory the first time this process makes a scratch file
// there, whatever name it is reached by: directories are told apart by
// device and inode, one stat a scratch file.
void sweepOnce(const std::string& directory) {
    static std::mutex lock;
    static std::set<std::pair<dev_t, ino_t>> swept;
    struct stat st;
    if (stat(directory.c_str(), &st) != 0) return;
    {
        std::lock_guard hold(lock);
        if (!swept.insert({st.st_dev, st.st_ino}).second) return;
    }
    sweep(directory);
}

}  // namespace

int TOV_CreateScratch(const char* directory, std::string& path) {
    std::string folder = TOV_ResolvePath(directory && *directory ? directory : ".");
    if (folder.back() != '/') folder += '/';
    sweepOnce(folder);
    for (int attempt = 0; attempt < kTries; ++attempt) {
        std::string name = folder + kPrefix + randomChars() + kSuffix;
        const int fd = ll::suiteio::openShared(name, O_RDWR | O_CREAT | O_EXCL);
        if (fd >= 0) {
            path = name;
            return ll::suiteio::adoptDescriptor(fd, std::move(name));
        }
        if (errno != EEXIST) break;
    }
    return -1;
}

int TOV_CreateUnnamed(const char* directory) {
    std::string path;
    const int handle = TOV_CreateScratch(directory, path);
    if (handle >= 1) unlink(path.c_str());  // ours, and held: no sweep is needed
    return handle;
}
