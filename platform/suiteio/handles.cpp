// Files by handle. A handle is a slot of a process-wide table plus one, so it
// is always at least 1 and never a descriptor the caller did not open here;
// each slot keeps the resolved path for error reports, and whether it holds
// a share of this process's sole-writer claim on its file. Offsets are 32-bit as
// they were for the suite: a position past 2 GiB - 1 is refused.
#include "platform/suiteio/internal/handles.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/internal/dirnames.h"
#include "platform/suiteio/internal/report.h"
#include "platform/suiteio/internal/share.h"
#include "platform/suiteio/internal/writers.h"
#include "platform/suiteio/names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

struct OpenFile {
    int fd = -1;  // -1 marks a free slot
    std::string path;
    bool claimed = false;  // holds this process's sole-writer claim on the file
    ll::suiteio::FileId id{};
};

std::mutex tableLock;
std::vector<OpenFile> table;

int descriptorOf(int handle) {
    std::lock_guard lock(tableLock);
    if (handle < 1 || static_cast<std::size_t>(handle) > table.size()) return -1;
    return table[handle - 1].fd;
}

std::string pathOf(int handle) {
    std::lock_guard lock(tableLock);
    bool open = handle >= 1 && static_cast<std::size_t>(handle) <= table.size() && table[handle - 1].fd >= 0;
    return open ? table[handle - 1].path : "handle " + std::to_string(handle);
}

int addHandle(OpenFile file) {
    std::lock_guard lock(tableLock);
    std::size_t slot = 0;
    while (slot < table.size() && table[slot].fd >= 0) ++slot;
    if (slot == table.size()) table.emplace_back();
    table[slot] = std::move(file);
    return static_cast<int>(slot) + 1;
}

int openFlags(int mode) {
    switch (mode & ~TOV_MODE_SOLE_WRITER) {
    case TOV_MODE_READ:
        return O_RDONLY;
    case TOV_MODE_READWRITE:
        return O_RDWR;
    case TOV_MODE_CREATE:
    case TOV_MODE_CREATE_RW:
        return O_RDWR | O_CREAT | O_TRUNC;
    default:
        return -1;
    }
}

// Fails an operation on a handle: reports it and gives the caller's result.
int fail(const char* verb, int handle, int err, int result) {
    ll::suiteio::reportFileError(verb, pathOf(handle), err);
    return result;
}

}  // namespace

int ll::suiteio::adoptDescriptor(int fd, std::string path) { return addHandle(OpenFile{fd, std::move(path)}); }

// Takes the sole-writer claim on a file just opened, and only then empties it
// when it is being created; false with errno set, and the file closed, when
// either fails.
static bool claimAndEmpty(OpenFile& file, bool empty) {
    if (!ll::suiteio::claimWriter(file.fd, file.id)) {
        const int err = errno;
        ::close(file.fd);
        errno = err;
        return false;
    }
    if (!empty || ::ftruncate(file.fd, 0) == 0) {
        file.claimed = true;
        return true;
    }
    const int err = errno;
    ll::suiteio::closeWriter(file.fd, file.id);
    errno = err;
    return false;
}

int TOV_Open(const char* path, int mode) {
    int flags = openFlags(mode);
    const bool sole = mode & TOV_MODE_SOLE_WRITER;
    if (!path || flags < 0 || (sole && (flags & O_ACCMODE) == O_RDONLY)) {
        ll::suiteio::reportFileError("open", TOV_ResolvePath(path), EINVAL);
        return -1;
    }
    const bool emptying = flags & O_TRUNC;
    if (sole) flags &= ~O_TRUNC;
    // An existing file opened as written needs no resolving; creating one
    // must find a file of another case first, so as not to make a second.
    std::string resolved = ll::suiteio::withSlashes(path);
    const bool creating = flags & O_CREAT;
    int fd = -1, err = ENOENT;
    if (!creating) {
        fd = ll::suiteio::openShared(resolved, flags);
        err = errno;
    }
    if (fd < 0 && (creating || err == ENOENT || err == ENOTDIR)) {
        std::string found = creating ? TOV_ResolvePath(path) : ll::suiteio::resolveMissing(resolved);
        if (creating || found != resolved) {
            fd = ll::suiteio::openShared(found, flags);
            err = errno;
            if (creating && fd >= 0) ll::suiteio::noteCreated(found);
        }
        resolved = std::move(found);
    }
    OpenFile file{fd, std::move(resolved)};
    if (fd >= 0 && sole && !claimAndEmpty(file, emptying)) {
        err = errno;
        fd = -1;
    }
    if (fd < 0) {
        ll::suiteio::reportFileError("open", file.path, err);
        return -1;
    }
    return addHandle(std::move(file));
}

// Moves count bytes by repeated steps (one read or write of the rest, given
// the bytes done so far) until all are moved, a step moves none (the end of
// the file) or one fails; an interrupted step is taken again. The bytes moved,
// and in err the error that stopped the transfer (0 when none did).
template <class Step>
static int transfer(int count, int& err, Step step) {
    int done = 0;
    err = 0;
    while (done < count) {
        ssize_t n = step(done);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        done += static_cast<int>(n);
    }
    return done;
}

// The descriptor of a handle for a transfer of count bytes, or -1 (reported).
static int transferDescriptor(const char* verb, int handle, const void* buffer, int count, bool fits = true) {
    int fd = descriptorOf(handle);
    if (fd < 0) return fail(verb, handle, EBADF, -1);
    if (count < 0 || (count > 0 && !buffer) || !fits) return fail(verb, handle, EINVAL, -1);
    return fd;
}

int TOV_Read(int handle, void* buffer, int count) {
    int fd = transferDescriptor("read from", handle, buffer, count);
    if (fd < 0) return -1;
    char* bytes = static_cast<char*>(buffer);
    int err;
    int done =
        transfer(count, err, [&](int at) { return ::read(fd, bytes + at, static_cast<std::size_t>(count - at)); });
    if (err && done == 0) return fail("read from", handle, err, -1);
    return done;
}

int TOV_Write(int handle, const void* buffer, int count) {
    int fd = transferDescriptor("write to", handle, buffer, count);
    if (fd < 0) return -1;
    const char* bytes = static_cast<const char*>(buffer);
    int err;
    int done =
        transfer(count, err, [&](int at) { return ::write(fd, bytes + at, static_cast<std::size_t>(count - at)); });
    if (err) fail("write to", handle, err, -1);
    return err && done == 0 ? -1 : done;
}

// A positioned transfer must stay inside the 32-bit file the suite knows.
static bool positionFits(int32_t offset, int count) {
    return offset >= 0 && count >= 0 && static_cast<int64_t>(offset) + count <= INT32_MAX;
}

int TOV_ReadAt(int handle, int32_t offset, void* buffer, int count) {
    int fd = transferDescriptor("read from", handle, buffer, count, positionFits(offset, count));
    if (fd < 0) return -1;
    char* bytes = static_cast<char*>(buffer);
    int err;
    int done = transfer(count, err, [&](int at) {
        return ::pread(fd, bytes + at, static_cast<std::size_t>(count - at), static_cast<off_t>(offset) + at);
    });
    return err ? fail("read from", handle, err, -1) : done;
}

int TOV_WriteAt(int handle, int32_t offset, const void* buffer, int count) {
    int fd = transferDescriptor("write to", handle, buffer, count, positionFits(offset, count));
    if (fd < 0) return -1;
    const char* bytes = static_cast<const char*>(buffer);
    int err;
    int done = transfer(count, err, [&](int at) {
        return ::pwrite(fd, bytes + at, static_cast<std::size_t>(count - at), static_cast<off_t>(offset) + at);
    });
    if (err) fail("write to", handle, err, -1);
    return done;
}

int32_t TOV_Seek(int handle, int32_t offset, int origin) {
    int fd = descriptorOf(handle);
    if (fd < 0) return fail("seek in", handle, EBADF, -1);
    off_t base = 0;
    if (origin == TOV_SEEK_CUR) {
        base = ::lseek(fd, 0, SEEK_CUR);
    } else if (origin == TOV_SEEK_END) {
        struct stat st;
        base = fstat(fd, &st) == 0 ? st.st_size : -1;
    } else if (origin != TOV_SEEK_SET) {
        return fail("seek in", handle, EINVAL, -1);
    }
    if (base < 0) return fail("seek in", handle, errno, -1);
    // Checked before moving, so a refused seek leaves the position alone.
    off_t target = base + offset;
    if (target < 0 || target > INT32_MAX) return fail("seek in", handle, EINVAL, -1);
    if (::lseek(fd, target, SEEK_SET) < 0) return fail("seek in", handle, errno, -1);
    return static_cast<int32_t>(target);
}

void TOV_Close(int handle) {
    OpenFile file;
    {
        std::lock_guard lock(tableLock);
        if (handle < 1 || static_cast<std::size_t>(handle) > table.size()) return;
        std::swap(file, table[handle - 1]);
    }
    if (file.claimed)
        ll::suiteio::closeWriter(file.fd, file.id);
    else if (file.fd >= 0)
        ::close(file.fd);
}

int TOV_ChangeFileSize(int handle, int32_t size) {
    int fd = descriptorOf(handle);
    if (fd < 0) return fail("resize", handle, EBADF, 0);
    if (size < 0 || ::ftruncate(fd, size) != 0) return fail("resize", handle, size < 0 ? EINVAL : errno, 0);
    // A position past the new end would leave a gap of zeros before the next
    // write; emptying a file and writing it again must give just the new bytes.
    if (::lseek(fd, 0, SEEK_CUR) > size) ::lseek(fd, size, SEEK_SET);
    return 1;
}
