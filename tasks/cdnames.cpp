// CdFilePath: one look for the name as written; the upper-case spelling is
// left to the open itself.
#include "tasks/internal/cdnames.h"

#include "platform/base/asciicase.h"
#include "platform/suiteio/names.h"

#include <sys/stat.h>

std::string CdFilePath(const char* folder, std::string_view name) {
    const std::string written = ll::suiteio::withSlashes(std::string(folder) + std::string(name));
    std::string upper = written;
    for (std::size_t at = upper.size() - name.size(); at < upper.size(); ++at) upper[at] = ll::AsciiUpper(upper[at]);
    struct stat st;
    if (upper == written || lstat(written.c_str(), &st) == 0) return {};
    return upper;
}
