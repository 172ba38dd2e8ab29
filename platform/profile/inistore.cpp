// Reads and replaces profile files. A read never changes a file; a write
// installs a complete scratch file over the original (TOV_Install flushes it
// first), so a reader sees the old text or the new one, never a mixture. The
// scratch files are the file services' own, which a writer that died leaves
// to be swept.
#include "platform/profile/internal/inistore.h"

#include "platform/base/fileidentity.h"
#include "platform/profile/internal/iniparse.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/home.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <unordered_map>

namespace ll {

namespace {

constexpr std::size_t kCachedFiles = 32;
constexpr int kMaxRounds = 100000;

struct CacheEntry {
    ll::FileIdentity id;
    std::shared_ptr<const IniData> data;
};

std::mutex cacheMutex;
std::unordered_map<std::string, CacheEntry> cache;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool ReadAll(int fd, std::string& out) {
    char block[8192];
    for (;;) {
        ssize_t n = read(fd, block, sizeof block);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out.append(block, static_cast<std::size_t>(n));
    }
}

std::shared_ptr<const IniData> Parse(std::string_view text) {
    auto data = std::make_shared<IniData>();
    IniSection* current = nullptr;
    for (const IniLine& line : SplitIniLines(text)) {
        if (line.kind == IniLine::Kind::Section) {
            data->sections.push_back({std::string(line.name), {}});
            current = &data->sections.back();
        } else if (line.kind == IniLine::Kind::Key && current) {
            current->keys.emplace_back(line.name, line.value);
        }
    }
    return data;
}

const std::shared_ptr<const IniData>& Empty() {
    static const std::shared_ptr<const IniData> empty = std::make_shared<IniData>();
    return empty;
}

// An open-file-description lock: it belongs to this descriptor alone, so it
// neither mixes with the file services' flock sharing nor vanishes when some
// other descriptor of the file in this process is closed.
bool LockExclusive(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    while (fcntl(fd, F_OFD_SETLKW, &lock) != 0)
        if (errno != EINTR) return false;
    return true;
}

// Writes the text to a scratch file beside the target and installs it there
// (with the target's permissions). The scratch file's handle stays open until
// it is installed, so that no sweep takes it meanwhile.
bool Install(const std::string& path, std::string_view text) {
    std::string::size_type slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    if (text.size() > INT32_MAX) return false;
    std::string scratch;
    const int handle = TOV_CreateScratch(dir.c_str(), scratch);
    if (handle < 1) return false;
    const int size = static_cast<int>(text.size());
    const bool written = TOV_Write(handle, text.data(), size) == size;
    const bool installed = written && TOV_Install(scratch.c_str(), path.c_str()) == 0;
    TOV_Close(handle);
    if (!installed) unlink(scratch.c_str());
    return installed;
}

}  // namespace

const std::string* IniSection::Find(std::string_view key) const {
    key = TrimIniBlanks(key);
    for (const auto& [name, value] : keys)
        if (SameIniName(name, key)) return &value;
    return nullptr;
}

const IniSection* IniData::Find(std::string_view section) const {
    section = TrimIniBlanks(section);
    for (const IniSection& s : sections)
        if (SameIniName(s.name, section)) return &s;
    return nullptr;
}

std::string ProfilePath(const char* file) {
    std::string name = file ? file : "win.ini";
    if (name.find_first_of("/\\") == std::string::npos) name = TOV_SuiteHome() + name;
    return TOV_ResolvePath(name.c_str());
}

std::shared_ptr<const IniData> LoadProfile(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Empty();
    {
        std::lock_guard<std::mutex> hold(cacheMutex);
        auto it = cache.find(path);
        if (it != cache.end() && it->second.id == ll::FileIdentity::Of(st)) return it->second.data;
    }
    // Non-blocking, so a FIFO put in the file's place cannot stall the reader.
    Descriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    std::string text;
    if (fd.get() < 0 || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || !ReadAll(fd.get(), text)) return Empty();
    std::shared_ptr<const IniData> data = Parse(text);
    if (!ll::IsSettled(ll::FileIdentity::Of(st))) return data;

    std::lock_guard<std::mutex> hold(cacheMutex);
    if (cache.size() >= kCachedFiles) cache.clear();
    cache[path] = {ll::FileIdentity::Of(st), data};
    return data;
}

bool RewriteProfile(const std::string& path, bool create, const std::function<std::string(std::string_view)>& edit) {
    // A writer that locked a file another writer has just replaced starts
    // again on the new file. Each round thus follows another writer's
    // completed write, and a busy writer can hold this one off for as long as
    // it keeps writing; the bound only guards against a file system whose
    // inode numbers never settle.
    for (int round = 0; round < kMaxRounds; ++round) {
        int flags = O_RDWR | O_CLOEXEC | O_NONBLOCK | (create ? O_CREAT : 0);
        Descriptor fd(open(path.c_str(), flags, 0666));
        if (fd.get() < 0) return !create && errno == ENOENT;
        struct stat held, now;
        if (!LockExclusive(fd.get()) || fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode)) return false;
        if (stat(path.c_str(), &now) != 0 || now.st_dev != held.st_dev || now.st_ino != held.st_ino) continue;
        std::string old;
        if (!ReadAll(fd.get(), old)) return false;
        std::string updated = edit(old);
        if (updated == old) return true;
        return Install(path, updated);
    }
    return false;
}

}  // namespace ll
