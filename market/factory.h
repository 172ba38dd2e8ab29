// Opening the ticker of a master record the caller already holds, by the
// rules GetTicker opens a listed symbol by: the record's class, directory and
// network flag, a Market for the market class, and a name checked before it
// reaches a path. Saves a walk that has just read the record from looking it
// up again.
#pragma once

#include "market/api.h"

#include "market/masterlist.h"
#include "market/ticker.h"

namespace ll {

// The ticker of record's symbol in mode (1 read, 2 read/write, 4 create);
// null when the symbol cannot stand as a file name or its file does not open.
MOSKET32_API Ticker* OpenListedTicker(const SymDesc& record, int mode);

}  // namespace ll
