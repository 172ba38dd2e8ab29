// The host's side of the request lists, read from a request file: one entry
// a line, "<message> key=value ...", '#' starting a comment. Request lists
// (4096 and the other "next request" messages) answer their entries in
// order until 4099 rewinds them all; 4114 gives the field selection
// ("source=A fields=1,2,30"); 4106 answers the "*" symbols it lists
// ("service=*DJI symbol=DJI kind=Q item=2").
#pragma once

#include "comms/records.h"

#include <map>
#include <string>
#include <vector>

class HostRequests {
public:
    // False, with the line that is wrong, when the file cannot be read.
    bool load(const std::string& path, std::string& error);

    // Fills the record for a message of a request list; false when the list is done.
    bool next(int message, RequestRecord& record);
    void rewind() { cursors_.clear(); }
    bool fieldSelection(FieldSelection& selection) const;
    bool lookUp(SymbolLookup& lookup) const;

private:
    using Entry = std::map<std::string, std::string>;
    std::map<int, std::vector<Entry>> lists_;
    std::map<int, std::size_t> cursors_;
};
