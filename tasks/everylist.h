// The user lists of the project directory: every "*.lis" file there, in the
// order the file services list them, named by its stem.
#pragma once

#include "tasks/api.h"

#include <functional>
#include <memory>
#include <string>

struct ListFile {
    std::string file;  // the name as found, extension included
    std::string stem;  // the name without its extension; never empty
};

// Calls visit for each list until it returns false. Files whose stem is empty
// are passed over.
HABLEN32_API void ForEachList(const std::function<bool(const ListFile&)>& visit);

class UserList;

// Opens the list of a stem in the project directory (mode 1 read, 2
// read/write) without error boxes; null when it cannot be opened or its
// status is bad.
HABLEN32_API std::unique_ptr<UserList> OpenProjectList(const std::string& stem, int mode);
