// Whether a directory holds the master table: both halves must be there, as
// the table opens only as a pair.
#include "tasks/masterfiles.h"

#include "market/masterlist.h"
#include "market/quieterrors.h"
#include "platform/suiteio/files.h"

#include <string>

int MasterFilesExist(const char* directory) {
    QuietErrors quiet;
    const std::string stem = std::string(directory) + "MASTER";
    auto bothHalves = [&] {
        return TOV_Access((stem + ".ADF").c_str()) > 0 && TOV_Access((stem + ".NDX").c_str()) > 0;
    };
    if (bothHalves()) return 1;
    // A replacement of the table cut short leaves the halves apart; an open
    // of the table puts them right.
    MasterList mended(1, "master", directory);
    return bothHalves() ? 1 : 0;
}
