// Replacing a table by one built beside it. The old pair is moved aside as
// "<stem>.old" first (a rename is refused while anyone holds a half open),
// then the scratch pair, flushed before anything moved, takes the table's
// names, and the old pair goes last. Every step runs under an exclusive lock
// on the directory, which the mend of an open that failed takes as well: an
// open waits for a replacement rather than undoing it, and a process killed on
// the way drops the lock and leaves files from which the mend puts the old
// table back.
#include "platform/recfile/internal/replace.h"
#include "platform/recfile/dbase.h"

#include "platform/recfile/internal/openfile.h"
#include "platform/recfile/internal/table.h"
#include "platform/suiteio/files.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

namespace {

using Pair = std::array<std::string, 2>;  // the ".adf" and ".ndx" halves

// A replacement of a large table takes a fraction of a second; an open
// waits for it that long and more, never for ever.
constexpr auto kLockWait = std::chrono::seconds(10);
constexpr auto kLockPause = std::chrono::milliseconds(2);

// The process whose thread this is, while the thread replaces a table: its
// own opens mend nothing (a forked child is another process).
thread_local pid_t replacingIn = 0;

// An exclusive flock on a directory. A forked child does not keep the locks
// its parent holds (flock belongs to the open file, which the child would
// share): it closes its copies, so that it can wait for them like any other
// process.
class DirectoryLock {
public:
    explicit DirectoryLock(const std::string& directory) {
        static const int registered = pthread_atfork([] { all().mutex.lock(); }, [] { all().mutex.unlock(); },
                                                     [] {
                                                         for (DirectoryLock* lock : all().locks) lock->forget();
                                                         all().locks.clear();
                                                         all().mutex.unlock();
                                                     });
        (void)registered;
        fd_ = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        const auto deadline = std::chrono::steady_clock::now() + kLockWait;
        while (!(held_ = flock(fd_, LOCK_EX | LOCK_NB) == 0) && errno == EWOULDBLOCK &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(kLockPause);
        std::lock_guard hold(all().mutex);
        all().locks.insert(this);
    }
    ~DirectoryLock() {
        std::lock_guard hold(all().mutex);
        all().locks.erase(this);
        if (fd_ >= 0) ::close(fd_);
    }
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    bool held() const { return held_; }

private:
    struct Registry {
        std::mutex mutex;
        std::set<DirectoryLock*> locks;  // those with a descriptor
    };
    static Registry& all() {
        static Registry registry;
        return registry;
    }
    void forget() {
        ::close(fd_);
        fd_ = -1;
        held_ = false;
    }

    int fd_ = -1;
    bool held_ = false;
};

class Replacing {
public:
    Replacing() { replacingIn = getpid(); }
    ~Replacing() { replacingIn = 0; }
};

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// "<stem>.old" with the half's own extension, as the half is spelt.
Pair AsideOf(const Pair& table) {
    Pair aside;
    for (int h = 0; h < 2; ++h) {
        const std::size_t dot = table[h].rfind('.');
        aside[h] = table[h].substr(0, dot) + ".old" + table[h].substr(dot);
    }
    return aside;
}

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

bool Complete(const Pair& pair) { return Exists(pair[0]) && Exists(pair[1]); }

bool Flushed(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Moves the present halves of a pair to free names; on a refusal, moves back
// what was moved.
bool MovePair(const Pair& from, const Pair& to) {
    bool moved[2] = {false, false};
    for (int h = 0; h < 2; ++h) {
        if (!Exists(from[h])) continue;
        if (TOV_Rename(from[h].c_str(), to[h].c_str()) != 0) {
            for (int back = 0; back < h; ++back)
                if (moved[back]) TOV_Rename(to[back].c_str(), from[back].c_str());
            return false;
        }
        moved[h] = true;
    }
    return true;
}

// Installs the scratch pair under free names; on a failure the scratch
// names get back what was installed.
bool InstallPair(const Pair& scratch, const Pair& table) {
    for (int h = 0; h < 2; ++h) {
        if (TOV_Install(scratch[h].c_str(), table[h].c_str()) != 0) {
            if (h == 1) TOV_Rename(table[0].c_str(), scratch[0].c_str());
            return false;
        }
    }
    return true;
}

// The mend proper, under the directory lock.
void Mend(const Pair& table, const Pair& aside) {
    if (!Exists(aside[0]) && !Exists(aside[1])) return;
    if (Complete(table)) {  // the replacement had finished: the old pair goes
        for (const std::string& half : aside)
            if (Exists(half)) TOV_Delete(half.c_str());
        return;
    }
    for (int h = 0; h < 2; ++h) {
        if (!Exists(aside[h])) continue;
        if (Exists(table[h]) && TOV_Delete(table[h].c_str()) < 0) return;
        TOV_Rename(aside[h].c_str(), table[h].c_str());
    }
}

}  // namespace

bool ll::recfile::MendReplacement(const std::string& recordPath, const std::string& indexPath) {
    if (replacingIn == getpid() || recordPath.empty() || indexPath.empty()) return false;
    const Pair table{recordPath, indexPath};
    DirectoryLock lock(DirectoryOf(recordPath));
    if (!lock.held()) return false;
    Mend(table, AsideOf(table));
    return Complete(table);
}

int ll::ReplaceTable(const char* directory, const char* scratchName, const char* tableName,
                     const std::function<bool(const char* asideName)>& catchUp) {
    using ll::recfile::FilePath;
    const Pair scratch{FilePath(directory, scratchName, ".adf"), FilePath(directory, scratchName, ".ndx")};
    const Pair table{FilePath(directory, tableName, ".adf"), FilePath(directory, tableName, ".ndx")};
    if (scratch[0].empty() || table[0].empty() || !Complete(scratch)) return 0;
    const Pair aside = AsideOf(table);
    if (!Flushed(scratch[0]) || !Flushed(scratch[1])) return 0;

    Replacing self;
    DirectoryLock lock(DirectoryOf(table[0]));
    if (!lock.held()) return 0;
    Mend(table, aside);  // what an earlier replacement left
    if (Exists(aside[0]) || Exists(aside[1])) return 0;
    // A writer that died on the old table leaves its journal beside the name;
    // the first read of the table plays it back, so it cannot later be played
    // into the new table that takes the name.
    if (Exists(table[0])) {
        const ll::recfile::Opened old = ll::recfile::Table::open(table[0], table[1], NDX_READ);
        if (old.file) static_cast<ll::recfile::Table*>(old.file.get())->recordCount();
    }
    if (!MovePair(table, aside)) return 0;
    const std::string asideName = std::string(tableName) + ".old";
    if ((catchUp && !catchUp(asideName.c_str())) || !InstallPair(scratch, table)) {
        MovePair(aside, table);
        return 0;
    }
    for (const std::string& half : aside)
        if (Exists(half)) TOV_Delete(half.c_str());
    return 1;
}
