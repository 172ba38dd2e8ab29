// The master records as they were when a build began, so that what other
// programs wrote into the master list while the build scanned the files can
// be brought into the new list. Internal to the task library.
#pragma once

#include "market/masterlist.h"

#include <map>
#include <optional>
#include <string>

namespace ll {

class MasterCatchUp {
public:
    // Reads every record of the table (none when it does not open).
    MasterCatchUp(const std::string& directory, const char* table);
    // Brings into `scratch` what the table has gained, changed or lost since
    // it was made: a record added or changed is put in when its data file exists; a
    // record deleted goes from the scratch table when its file is gone too.
    // A table that does not open has nothing to bring. False when the scratch
    // table refuses a change.
    bool Into(MasterList& scratch, const std::string& directory, const char* table) const;

private:
    using Records = std::map<std::string, SymDesc>;
    // Every record of the table, or nothing when it does not open.
    static std::optional<Records> Read(const std::string& directory, const char* table);
    Records before_;
};

}  // namespace ll
