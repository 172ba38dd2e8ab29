// CdFolderNames: one listing of the folder, its names kept under their
// upper-cased spelling.
#include "tasks/internal/cdnames.h"

#include "platform/base/asciicase.h"
#include "platform/suiteio/files.h"

#include <dirent.h>

#include <algorithm>

namespace {

std::string Upper(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) c = ll::AsciiUpper(c);
    return upper;
}

}  // namespace

CdFolderNames::CdFolderNames(const char* folder) : folder_(TOV_ResolvePath(folder)) {
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
    DIR* listing = opendir(folder_.empty() ? "." : folder_.c_str());
    if (!listing) return;
    while (const dirent* entry = readdir(listing)) spellings_[Upper(entry->d_name)].emplace_back(entry->d_name);
    closedir(listing);
}

std::string CdFolderNames::PathOf(std::string_view name) const {
    const auto found = spellings_.find(Upper(name));
    if (found == spellings_.end()) return {};
    const std::vector<std::string>& spellings = found->second;
    // Case variants list in the byte order of their names.
    if (std::find(spellings.begin(), spellings.end(), name) != spellings.end()) return folder_ + std::string(name);
    return folder_ + *std::min_element(spellings.begin(), spellings.end());
}
