// WholeFile: the file without a name is made with O_TMPFILE in the target's
// folder and linked into place through its /proc link; where that is refused,
// and to replace a file, a scratch file of the file services is written and
// installed. A crash therefore leaves nothing behind, or a scratch file that
// their sweep removes.
#include "tasks/internal/wholefile.h"

#include "platform/suiteio/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// A file made with O_TMPFILE is given a name through its /proc link only.
bool CanLinkUnnamed() {
    static const bool can = access("/proc/self/fd", X_OK) == 0;
    return can;
}

bool WriteAll(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t n = write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

WholeFile::WholeFile(const char* target) : target_(TOV_ResolvePath(target)) {
    if (target_.empty()) return;
    const std::string folder = FolderOf(target_);
    if (!Exists(target_) && CanLinkUnnamed())
        fd_ = open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd_ < 0) handle_ = TOV_CreateScratch(folder.c_str(), scratch_);
}

WholeFile::~WholeFile() {
    if (fd_ >= 0) close(fd_);
    if (handle_ >= 1) TOV_Close(handle_);
    if (!installed_ && !scratch_.empty()) TOV_Delete(scratch_.c_str());
}

bool WholeFile::Write(const void* bytes, int count) {
    if (count < 0) return false;
    if (fd_ >= 0) return WriteAll(fd_, static_cast<const char*>(bytes), static_cast<std::size_t>(count));
    return handle_ >= 1 && TOV_Write(handle_, bytes, count) == count;
}

bool WholeFile::Install() {
    if (installed_ || !ok()) return false;
    if (fd_ >= 0) {
        const std::string link = "/proc/self/fd/" + std::to_string(fd_);
        if (linkat(AT_FDCWD, link.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            ll::NoteFileCreated(target_);
            close(fd_);
            fd_ = -1;
            return installed_ = true;
        }
        // A link never replaces: a target made meanwhile is installed over.
        if (errno != EEXIST || !MoveToScratch()) return false;
    }
    if (Exists(target_)) return installed_ = TOV_Install(scratch_.c_str(), target_.c_str()) == 0;
    // A rename never replaces, so a target made meanwhile is installed over.
    TOV_Close(handle_);
    handle_ = -1;
    installed_ =
        TOV_Rename(scratch_.c_str(), target_.c_str()) == 0 || TOV_Install(scratch_.c_str(), target_.c_str()) == 0;
    return installed_;
}

bool WholeFile::MoveToScratch() {
    handle_ = TOV_CreateScratch(FolderOf(target_).c_str(), scratch_);
    if (handle_ < 1) return false;
    char block[64 * 1024];
    for (off_t at = 0;;) {
        const ssize_t got = pread(fd_, block, sizeof block, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        if (TOV_Write(handle_, block, static_cast<int>(got)) != got) return false;
        at += got;
    }
    close(fd_);
    fd_ = -1;
    return true;
}
