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

namespace ll {

// While one lasts, TOV_Log calls of this thread keep the log open from one
// line to the next instead of opening it for each, for a task that may log
// a line a day of every ticker. Each line is still written at once, appended
// as ever. A log deleted meanwhile (the viewer clears it so), or a home
// changed, opens afresh at the next line. Runs nest; the log closes when the
// outermost ends.
class DRUMEL32_API LogRun {
public:
    LogRun();
    ~LogRun();
    LogRun(const LogRun&) = delete;
    LogRun& operator=(const LogRun&) = delete;
};

}  // namespace ll
