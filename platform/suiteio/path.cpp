// Path resolution: suite paths use '\' or '/' and ignore case, Linux paths do
// neither. A path that exists as written is returned unchanged; otherwise each
// missing component is looked up without regard to case in its folder's kept
// names, and the components from the first one that matches nothing on keep
// the caller's spelling.
#include "platform/suiteio/files.h"
#include "platform/suiteio/internal/dirnames.h"
#include "platform/suiteio/names.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>

namespace {

bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The path with its missing components resolved one by one from the top.
std::string resolveEach(const std::string& native) {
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
            found = ll::suiteio::findIgnoringCase(resolved, component);
            matching = found.has_value();
        }
        resolved.append(found ? std::string_view(*found) : component);
        if (end == native.size()) break;
        resolved += '/';
        start = end + 1;
    }
    return resolved;
}

}  // namespace

std::string ll::suiteio::resolveMissing(const std::string& native) {
    // Mostly only the last name differs, in a folder that exists as written.
    const std::size_t slash = native.rfind('/');
    const std::string_view last = std::string_view(native).substr(slash == std::string::npos ? 0 : slash + 1);
    if (!last.empty() && last != "." && last != "..") {
        const std::string dir = native.substr(0, slash == std::string::npos ? 0 : slash + 1);
        bool readable = false;
        if (std::optional<std::string> found = findIgnoringCase(dir, last, &readable)) return dir + *found;
        if (readable) return native;  // a new name in that folder
    }
    return resolveEach(native);
}

std::string TOV_ResolvePath(const char* path) {
    if (!path) return {};
    const std::string native = ll::suiteio::withSlashes(path);
    if (native.empty() || exists(native)) return native;
    return ll::suiteio::resolveMissing(native);
}
