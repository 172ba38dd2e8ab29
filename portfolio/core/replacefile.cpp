// Whole-file replacement through a scratch file of the file services and
// TOV_Install, which gives it the old file's permissions and flushes it.
#include "portfolio/core/internal/replacefile.h"

#include "market/quieterrors.h"
#include "platform/suiteio/files.h"

#include <unistd.h>

#include <string>

namespace ll {

namespace {

constexpr unsigned char kReadOnly = 0x01, kFolder = 0x10;  // TOV_Stat's attribute bits

}  // namespace

bool ReplaceFile(const char* path, const std::function<bool(int handle)>& write) {
    QuietErrors quiet;
    unsigned char attributes[4] = {};
    if (!path || !TOV_Stat(path, attributes) || (attributes[0] & (kReadOnly | kFolder))) return false;
    const std::string target = TOV_ResolvePath(path);
    const size_t slash = target.rfind('/');
    std::string scratch;
    const int handle =
        TOV_CreateScratch(slash == std::string::npos ? "" : target.substr(0, slash + 1).c_str(), scratch);
    if (handle < 1) return false;
    // The handle stays open until the install, so that no sweep takes the file meanwhile.
    const bool installed = write(handle) && TOV_Install(scratch.c_str(), target.c_str()) == 0;
    TOV_Close(handle);
    if (!installed) unlink(scratch.c_str());
    return installed;
}

}  // namespace ll
