// Operations on files by name: existence, attributes, delete, rename and the
// install of a finished scratch file. Delete and rename refuse a file that is
// open through a handle anywhere (and so may an install); only an install
// ever replaces a file.
#include "platform/suiteio/files.h"
#include "platform/suiteio/internal/dirnames.h"
#include "platform/suiteio/internal/report.h"
#include "platform/suiteio/internal/share.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// The suite's attribute bits (byte 0 of the 4-byte attribute record).
constexpr unsigned char kReadOnly = 0x01;
constexpr unsigned char kDirectory = 0x10;

// Read-only as the suite saw it: the permission bits of the class we fall in
// grant no write (whatever a superuser could do), or the system refuses it.
bool readOnly(const std::string& path, const struct stat& st) {
    mode_t writeBit = st.st_uid == geteuid() ? S_IWUSR : st.st_gid == getegid() ? S_IWGRP : S_IWOTH;
    return (st.st_mode & writeBit) == 0 || access(path.c_str(), W_OK) != 0;
}

// Rename without replacing. Where the file system lacks the atomic form, the
// target is checked first.
int renameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL) return -1;
    struct stat st;
    if (lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Flushes a file (or folder) to disk by name.
bool flushToDisk(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = fsync(fd) == 0;
    int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

// Gives the file at `to` the permission bits of the file at `from`, when
// there is one.
bool keepPermissions(const std::string& from, const std::string& to) {
    struct stat st;
    return stat(from.c_str(), &st) != 0 || chmod(to.c_str(), st.st_mode & 07777) == 0;
}

}  // namespace

int TOV_Access(const char* path) {
    struct stat st;
    return path && *path && stat(TOV_ResolvePath(path).c_str(), &st) == 0 ? 1 : -1;
}

int TOV_Delete(const char* path) {
    std::string resolved = TOV_ResolvePath(path);
    ll::suiteio::ExclusiveUse use(resolved);
    int err = !path ? EINVAL : use.busy() ? EBUSY : unlink(resolved.c_str()) != 0 ? errno : 0;
    if (err) {
        ll::suiteio::reportFileError("delete", resolved, err);
        return -1;
    }
    ll::suiteio::noteRemoved(resolved);
    return 1;
}

int TOV_Rename(const char* oldPath, const char* newPath) {
    std::string from = TOV_ResolvePath(oldPath);
    // A target that exists under another case resolves to it, and is refused.
    std::string to = TOV_ResolvePath(newPath);
    ll::suiteio::ExclusiveUse use(from);
    int err = !oldPath || !newPath ? EINVAL : use.busy() ? EBUSY : renameNoReplace(from, to) != 0 ? errno : 0;
    if (err) {
        ll::suiteio::reportFileError("rename", from, err, to);
        return -1;
    }
    ll::suiteio::noteRemoved(from);
    ll::suiteio::noteCreated(to);
    return 0;
}

int TOV_Stat(const char* path, void* attributes) {
    std::string resolved = TOV_ResolvePath(path);
    struct stat st;
    if (!path || !attributes || stat(resolved.c_str(), &st) != 0) return 0;
    unsigned char record[4] = {};
    if (readOnly(resolved, st)) record[0] |= kReadOnly;
    if (S_ISDIR(st.st_mode)) record[0] |= kDirectory;
    std::memcpy(attributes, record, sizeof record);
    return 1;
}

// Flushes the scratch file, with the target's permissions, and renames it
// over the target; with onlyUnused, not while a handle holds the target.
static int install(const char* scratchPath, const char* targetPath, bool onlyUnused) {
    std::string scratch = TOV_ResolvePath(scratchPath);
    std::string target = TOV_ResolvePath(targetPath);
    std::optional<ll::suiteio::ExclusiveUse> use;
    if (onlyUnused) use.emplace(target);
    int err = 0;
    if (!scratchPath || !targetPath)
        err = EINVAL;
    else if (use && use->busy())
        err = EBUSY;
    else if (!keepPermissions(target, scratch) || !flushToDisk(scratch) ||
             std::rename(scratch.c_str(), target.c_str()) != 0)
        err = errno;
    if (err) {
        ll::suiteio::reportFileError("install", scratch, err, target);
        return -1;
    }
    ll::suiteio::noteRemoved(scratch);
    ll::suiteio::noteCreated(target);
    flushToDisk(folderOf(target));  // makes the new name itself durable
    return 0;
}

int TOV_Install(const char* scratchPath, const char* targetPath) { return install(scratchPath, targetPath, false); }

int TOV_InstallUnused(const char* scratchPath, const char* targetPath) {
    return install(scratchPath, targetPath, true);
}
