// The read-only master list of the tasks: a missing table and one that does
// not open are told apart, as the user is told what to do about each.
#include "tasks/masteropen.h"

#include "market/paths.h"
#include "platform/suiteio/files.h"

#include <string>

std::unique_ptr<MasterList> OpenFirstMasterList(const char** failure) {
    const std::string directory = FirstLocalPath(GetEquityPaths());
    if (TOV_Access((directory + "master.adf").c_str()) < 0) {
        *failure = "Master Ticker List not found.";
        return nullptr;
    }
    auto table = std::make_unique<MasterList>(1, "master", directory.c_str());
    if (table->status) {
        *failure = "Unable to open Master Ticker List.";
        return nullptr;
    }
    return table;
}
