// The built-in holiday rules of the US exchanges, used for every year that
// "holiday.idx" does not hold yet. Internal to the calendar.
#pragma once

#include "market/api.h"

#include "market/calendar.h"

// The empty state of a year: no days, the names of slots 0-7 in place and
// slots 8 and 9 empty.
MOSKET32_API void ResetHolidayRecord(HolidayRecord* record);

// Fills the days (and slot names) of a reset record from the rules; years
// before 1970 have no holidays.
MOSKET32_API void ComputeHolidays(int year, HolidayRecord* record);

// The business day of each nonzero calendar day (0 for an empty slot).
MOSKET32_API void DeriveBusinessDays(HolidayRecord* record);
