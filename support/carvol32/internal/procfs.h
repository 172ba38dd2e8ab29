// The process table as /proc shows it: which of our processes run a given
// executable, and when a process started, which tells a process apart from
// a later one that got the same pid.
#pragma once

#include "support/carvol32/api.h"

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ll {

// The name a program is looked up and started by: the file name without
// drive or directory, and without an ".exe" extension of any case.
CARVOL32_API std::string ProgramStem(const char* name);

struct ProcessEntry {
    pid_t pid;
    std::string exeName;  // the executable's file name as the system reports it
};

// Processes of our user whose executable's file name equals stem without
// regard to case, in ascending pid order.
CARVOL32_API std::vector<ProcessEntry> ProcessesRunning(const std::string& stem);

// The process's start time in clock ticks after boot; 0 when there is no
// such process or it has ended (a zombie).
CARVOL32_API std::uint64_t ProcessStartTime(pid_t pid);

}  // namespace ll
