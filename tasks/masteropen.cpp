// The read-only master list of the tasks: a missing table and one that does
// not open are told apart, as the user is told what to do about each.
#include "tasks/masteropen.h"

#include "market/paths.h"
#include "platform/suiteio/files.h"

#include <string>

std::unique_ptr<MasterList> OpenFirstMasterList(const char** failure) {
    const std::string directory = FirstLocalPath(GetEquityPaths());
    // Opened first: an open puts right what a replacement cut short left.
    auto table = std::make_unique<MasterList>(1, "master", directory.c_str());
    if (!table->status) return table;
    *failure = TOV_Access((directory + "master.adf").c_str()) < 0 ? "Master Ticker List not found."
                                                                  : "Unable to open Master Ticker List.";
    return nullptr;
}
