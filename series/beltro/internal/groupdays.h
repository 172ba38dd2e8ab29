// Internal helpers of the group computation shared by its source files:
// the end of a run's range and where a master record's file lives.
#pragma once

#include "market/masterlist.h"

// The latest weekday on or before today that is not a holiday, as a business day.
short LastBusinessDay();

// The directory of a master record for opening its file (null: the class's default).
inline const char* RecordDirectory(const SymDesc& record) { return record.path[0] ? record.path : nullptr; }
