// Inside the record-file library: putting a table right after a process died
// while it replaced the table (ll::ReplaceTable, dbase.h).
#pragma once

#include <string>

namespace ll::recfile {

// After an open of the table with these halves failed: when the halves of
// the old table moved aside by a replacement ("<stem>.old" and the same
// extension) are there and the table's own pair is not complete, they go
// back, and a new half already in their place goes; once the pair is
// complete, whatever is left aside goes. Waits while another process
// replaces the table. True when the pair is complete afterwards, so that the
// open may be tried again.
bool MendReplacement(const std::string& recordPath, const std::string& indexPath);

}  // namespace ll::recfile
