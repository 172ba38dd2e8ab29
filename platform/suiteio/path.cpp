// Path resolution: suite paths use '\' or '/' and ignore case, Linux paths do
// neither. A path that exists as written is returned unchanged; otherwise each
// missing component is looked up without regard to case, and the components
// from the first one that matches nothing on keep the caller's spelling.
#include "platform/suiteio/files.h"
#include "platform/suiteio/names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>

namespace {

bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The entry of dir that names the same file as name when case is ignored;
// with several, the first in listing order (the exact spelling was already
// tried by the caller).
std::optional<std::string> findIgnoringCase(const std::string& dir, std::string_view name) {
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* e = readdir(d)) {
        std::string_view entry = e->d_name;
        if (suiteio::sameNameIgnoringCase(entry, name) && (!best || suiteio::listsBefore(entry, *best)))
            best = std::string(entry);
    }
    closedir(d);
    return best;
}

}  // namespace

std::string TOV_ResolvePath(const char* path) {
    if (!path) return {};
    const std::string native = suiteio::withSlashes(path);
    if (native.empty() || exists(native)) return native;

    std::string resolved;
    std::size_t start = 0;
    if (native[0] == '/') {
        resolved = "/";
        start = 1;
    }
    bool matching = true;  // false once a component is new: the rest is kept as written
    while (start <= native.size()) {
        std::size_t end = std::min(native.find('/', start), native.size());
        std::string_view component(native.data() + start, end - start);
        std::optional<std::string> found;
        if (matching && !component.empty() && component != "." && component != ".." &&
            !exists(resolved + std::string(component))) {
            found = findIgnoringCase(resolved, component);
            matching = found.has_value();
        }
        resolved.append(found ? std::string_view(*found) : component);
        if (end == native.size()) break;
        resolved += '/';
        start = end + 1;
    }
    return resolved;
}
