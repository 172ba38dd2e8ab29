// Opening files: a failed open in mode 1 or 2 has created and changed nothing.
#include "platform/recfile/internal/openfile.h"

#include "platform/recfile/internal/keyfile.h"
#include "platform/recfile/internal/pool.h"
#include "platform/recfile/tbtree.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/names.h"

#include <fcntl.h>
#include <unistd.h>

namespace ll::recfile {

std::string WrittenPath(const char* directory, const char* name, const char* extension) {
    if (!name || !*name) return {};
    std::string path = directory ? directory : "";
    path += name;
    path += extension;
    return ll::suiteio::withSlashes(path);
}

std::string FilePath(const char* directory, const char* name, const char* extension) {
    const std::string written = WrittenPath(directory, name, extension);
    return written.empty() ? written : TOV_ResolvePath(written.c_str());
}

bool CanWrite(const std::string& path) { return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

int OpenFile(const std::string& path, int mode, FileKind kind, int64_t& pair, std::shared_ptr<FileLock>& lock,
             Connection& conn, HeaderStamp& stamp) {
    if (path.empty() || (mode != NDX_READ && mode != NDX_READWRITE && mode != NDX_CREATE)) return NDX_EARGS;
    int status = NDX_OK;
    if (!lock) lock = mode == NDX_CREATE ? FileLock::create(path, status) : FileLock::share(path, status);
    if (!lock) return status;
    HeaderReading header;
    if (mode == NDX_CREATE) {
        DropParked(lock->identity());
    } else {
        stamp.read(*lock, header);  // zeros when too short to be a file of ours: the check below says so
        stamp.keep(header);
    }
    bool writable = false;
    status = conn.open(path, writable);
    if (status == NDX_OK && mode != NDX_READ && !writable) status = NDX_EREADONLY;
    if (status == NDX_OK) {
        if (mode == NDX_CREATE) {
            if (CreateSchema(conn, kind, pair) && stamp.read(*lock, header)) {
                stamp.keep(header);
                lock->release();
            } else {
                status = NDX_ENOFILE;
            }
        } else {
            status = CheckSchema(conn, kind, pair);
        }
    }
    if (status != NDX_OK) {
        conn.close();
        lock.reset();
    }
    return status;
}

std::unique_ptr<KeyFile> FindParked(const std::string& path, int mode, FileKind kind, std::shared_ptr<FileLock>& lock) {
    if (path.empty() || (mode != NDX_READ && mode != NDX_READWRITE)) return nullptr;
    // The file last parked on path, locked again through the descriptor it
    // kept; failing that, the file path names now and one parked on it.
    if (std::unique_ptr<KeyFile> file = UnparkNewest(path, kind))
        if ((lock = file->wakeLock(path))) return file;
    int status = NDX_OK;
    lock = FileLock::share(path, status);
    return lock ? Unpark(path, lock->identity(), kind) : nullptr;
}

}  // namespace ll::recfile
