// The system-messages log: "sysmsg.log" in the suite home, one line per call.
// Each line is appended with a single write, so lines from several processes
// never interleave.
#pragma once

#include "platform/suiteio/api.h"

#include <string>

// Appends one line (given without line end; a CR LF is added), exactly as
// given: callers put their own date and time in it. A failure is reported
// like any failed file operation.
DRUMEL32_API void TOV_Log(const char* line);

// The log's path (an existing log under another case, e.g. "SYSMSG.LOG", is used).
DRUMEL32_API std::string TOV_LogPath();
