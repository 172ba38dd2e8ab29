// The pool of parked files: a few, the least recently parked closed first.
// Entries belong to the process that parked them; after fork() the child
// drops its copies without closing them, as the parent still uses the same
// descriptors and a child must not touch an SQLite connection it inherited.
// The fork handlers do that, so a park or unpark asks the system nothing.
#include "platform/recfile/internal/pool.h"

#include "platform/recfile/internal/keyfile.h"

#include <pthread.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace ll::recfile {
namespace {

// Enough for the files a program reopens in a loop (the master list, a user
// list or two) without keeping many page caches alive.
constexpr std::size_t kParked = 8;

struct Pool {
    std::mutex mutex;
    std::vector<std::unique_ptr<KeyFile>> files;  // oldest first
};

// Never destroyed: parked connections simply end with the process, and no
// exit in a forked child closes its parent's connections. A fork waits for a
// park or unpark under way; the child forgets the parent's files.
Pool& pool() {
    static Pool* p = [] {
        Pool* made = new Pool;
        pthread_atfork([] { pool().mutex.lock(); }, [] { pool().mutex.unlock(); },
                       [] {
                           for (auto& f : pool().files) (void)f.release();  // the parent's: left alone
                           pool().files.clear();
                           pool().mutex.unlock();
                       });
        return made;
    }();
    return *p;
}

}  // namespace

void Park(std::unique_ptr<KeyFile> file) {
    if (!file || !file->suspend()) return;
    std::unique_ptr<KeyFile> oldest;  // closed after the mutex is let go
    Pool& p = pool();
    std::lock_guard<std::mutex> guard(p.mutex);
    if (p.files.size() >= kParked) {
        oldest = std::move(p.files.front());
        p.files.erase(p.files.begin());
    }
    p.files.push_back(std::move(file));
}

std::unique_ptr<KeyFile> Unpark(const std::string& path, FileIdentity id, FileKind kind) {
    std::vector<std::unique_ptr<KeyFile>> stale;
    std::unique_ptr<KeyFile> found;
    Pool& p = pool();
    std::lock_guard<std::mutex> guard(p.mutex);
    for (auto it = p.files.end(); it != p.files.begin();) {
        --it;
        if ((*it)->path() != path) continue;
        if (!found && (*it)->identity() == id && (*it)->kind() == kind)
            found = std::move(*it);
        else if ((*it)->identity() != id)
            stale.push_back(std::move(*it));
        else
            continue;
        it = p.files.erase(it);
    }
    return found;
}

std::unique_ptr<KeyFile> UnparkNewest(const std::string& path, FileKind kind) {
    std::unique_ptr<KeyFile> found;
    Pool& p = pool();
    std::lock_guard<std::mutex> guard(p.mutex);
    for (auto it = p.files.end(); it != p.files.begin();) {
        --it;
        if ((*it)->path() != path || (*it)->kind() != kind) continue;
        found = std::move(*it);
        p.files.erase(it);
        break;
    }
    return found;
}

void DropParked(FileIdentity id) {
    std::vector<std::unique_ptr<KeyFile>> dropped;
    Pool& p = pool();
    std::lock_guard<std::mutex> guard(p.mutex);
    for (auto& f : p.files)
        if (f->identity() == id) dropped.push_back(std::move(f));
    std::erase_if(p.files, [](const std::unique_ptr<KeyFile>& f) { return !f; });
}

}  // namespace ll::recfile
