// The names of a CD folder, read once for a whole pass: a symbol's data file
// is then opened under the name the folder gives it, without first missing
// the name as the program spells it.
#pragma once

#include "tasks/api.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class HABLEN32_API CdFolderNames {
public:
    // Lists the folder (a path ending with its separator, resolved as the
    // file services resolve it); a folder that cannot be listed holds no names.
    explicit CdFolderNames(const char* folder);

    // The path of the folder's file for the name, chosen as opening the
    // folder's path and name would choose it: the name as written when the
    // folder has it, else the first in listing order of those equal to it
    // ignoring case. Empty when the listing has none of them.
    std::string PathOf(std::string_view name) const;

private:
    std::string folder_;
    // Every spelling of each upper-cased name, as the folder lists them.
    std::unordered_map<std::string, std::vector<std::string>> spellings_;
};
