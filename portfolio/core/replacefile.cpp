// Whole-file replacement through a scratch file and TOV_Install.
#include "portfolio/core/internal/replacefile.h"

#include "market/quieterrors.h"
#include "platform/suiteio/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace ll {

namespace {

constexpr unsigned char kReadOnly = 0x01, kFolder = 0x10;  // TOV_Stat's attribute bits

// A new empty file ".<name>.XXXXXX" beside the target; empty on failure.
std::string MakeScratch(const std::string& target) {
    const size_t slash = target.rfind('/');
    const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    std::string scratch = target.substr(0, nameAt) + "." + target.substr(nameAt) + ".XXXXXX";
    const int fd = mkostemp(scratch.data(), O_CLOEXEC);
    if (fd < 0) return {};
    close(fd);
    return scratch;
}

}  // namespace

bool ReplaceFile(const char* path, const std::function<bool(int handle)>& write) {
    QuietErrors quiet;
    unsigned char attributes[4] = {};
    if (!path || !TOV_Stat(path, attributes) || (attributes[0] & (kReadOnly | kFolder))) return false;
    const std::string target = TOV_ResolvePath(path);
    struct stat st;
    if (stat(target.c_str(), &st) != 0) return false;
    const std::string scratch = MakeScratch(target);
    if (scratch.empty()) return false;
    bool ok = chmod(scratch.c_str(), st.st_mode & 07777) == 0;
    const int handle = TOV_Open(scratch.c_str(), TOV_MODE_READWRITE);
    ok = ok && handle >= 1 && write(handle);
    if (handle >= 1) TOV_Close(handle);
    ok = ok && TOV_Install(scratch.c_str(), target.c_str()) == 0;
    if (!ok) unlink(scratch.c_str());
    return ok;
}

}  // namespace ll
