// The one clock of the suite: everything that asks for "today" or "now" asks
// here. Tests set it; $TOV_CLOCK ("YYYY-MM-DD HH:MM:SS", local time) sets it
// for a whole process.
#pragma once

#include "platform/suiteio/api.h"

#include <cstdint>
#include <ctime>

// Seconds since the epoch.
DRUMEL32_API int64_t TOV_Now();

// Local civil time of TOV_Now().
DRUMEL32_API std::tm TOV_LocalNow();

// Fixes the clock at the given time (seconds since the epoch); 0 returns to
// the system clock.
DRUMEL32_API void TOV_SetNow(int64_t secondsSinceEpoch);
