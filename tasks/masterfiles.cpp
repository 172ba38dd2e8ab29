// Whether a directory holds the master table: both halves must be there, as
// the table opens only as a pair.
#include "tasks/masterfiles.h"

#include "market/quieterrors.h"
#include "platform/suiteio/files.h"

#include <string>

int MasterFilesExist(const char* directory) {
    QuietErrors quiet;
    const std::string stem = std::string(directory) + "MASTER";
    return TOV_Access((stem + ".ADF").c_str()) > 0 && TOV_Access((stem + ".NDX").c_str()) > 0 ? 1 : 0;
}
