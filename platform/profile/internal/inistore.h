// Profile files on disk: where a profile name lives, the parsed contents of a
// file (cached while the file stays the same), and the locked
// read-modify-write that replaces a file whole.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ll {

// A profile file's sections in file order, each with its keys in order.
struct IniSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
    const std::string* Find(std::string_view key) const;  // the first key of that name, blanks aside
};

struct IniData {
    std::vector<IniSection> sections;
    const IniSection* Find(std::string_view section) const;  // the first of that name, blanks aside
};

// The native path of a profile name: a bare name lies in the suite home, a
// null name is "win.ini", and names resolve without regard to case.
std::string ProfilePath(const char* file);

// The parsed file; empty when it is missing or cannot be read. Never null.
std::shared_ptr<const IniData> LoadProfile(const std::string& path);

// Replaces the file's text with edit(old text) under an exclusive lock held
// across the read and the install, so concurrent writers see each other's
// changes. A missing file is created only when `create` is set (else there is
// nothing to change and the call succeeds). An unchanged text is not written.
bool RewriteProfile(const std::string& path, bool create, const std::function<std::string(std::string_view)>& edit);

}  // namespace ll
