// The business-day calendar: calendar day numbers (one per day) and business
// day numbers (one per weekday), both 16-bit with day 0 = Monday 31 December
// 1979, the holidays of each year, and stepping n trading days back and forth.
#pragma once

#include "market/api.h"

#include <cstdint>

// The day number that stands for "no date".
inline constexpr short kNoDate = INT16_MIN;  // 0x8000

// Business day of a calendar day; Saturday and Sunday give the Friday before.
MOSKET32_API short ctbday(short calendarDay);
// Calendar day of a business day (kept in 16 bits).
MOSKET32_API short cfbday(short businessDay);
// Weekday of a business day: 0 Monday ... 4 Friday.
MOSKET32_API int bdaywk(short businessDay);
// Weekday of a calendar day: 0 Monday ... 6 Sunday, or 7 for a Monday to
// Friday that is a holiday.
MOSKET32_API int daywk(short calendarDay);
// 1 when the business day is a holiday, else 0.
MOSKET32_API int isBdayHoliday(short businessDay);
// The holiday flags of a run of business days: holiday[i] is
// isBdayHoliday(start + i) (the day kept in 16 bits) for i in [0, count).
MOSKET32_API void BdayHolidayFlags(short start, int count, uint8_t* holiday);

// The holidays of one year: ten slots, each a calendar day (0 = empty slot),
// the same day as a business day (derived, never stored) and a name.
inline constexpr int kHolidaySlots = 10;
inline constexpr int kHolidayNameSize = 20;
struct HolidayRecord {
    int16_t days[kHolidaySlots];
    int16_t bdays[kHolidaySlots];
    char names[kHolidaySlots][kHolidayNameSize];  // NUL-terminated
};
static_assert(sizeof(HolidayRecord) == 240);

// Fills the record with the year's holidays from "holiday.idx" in the project
// directory; a year the file lacks is computed from the built-in rules and
// stored. 1 when read from the file or computed and stored. 0 for a year
// before 1970 (no holidays), when the file exists but cannot be opened (no
// holidays), or when the computed year cannot be stored (the record then
// still holds the computed holidays).
MOSKET32_API int flush_in_holidays(int year, HolidayRecord* record);

// Stores the year's names and calendar days in "holiday.idx", creating the
// file when absent. 1 on success; 0 for a year before 1970, and 0 when the
// record cannot be stored (a year after 32767, a write failure), which also
// resets the record to the empty state. Either way the holiday cache is
// dropped, so the next holiday test sees the file as it now is.
MOSKET32_API int flush_out_holidays(int year, HolidayRecord* record);

// Forgets the years that daywk, isBdayHoliday and BdayHolidayFlags keep, so
// the next call reads "holiday.idx" again; for a caller that has rewritten
// the file by other means or moved to another project directory.
MOSKET32_API void ResetHolidayCache();

// The business day n trading days before (after) day, skipping holidays
// unless weekly (then whole weeks of 5 business days are stepped). Stops at
// the bound when the count would pass it; n <= 0 gives day itself.
MOSKET32_API short nAgo(int weekly, short day, int n, int lowerBound);
MOSKET32_API short nAhead(int weekly, short day, int n, int upperBound);

// Today (local time) as a calendar day, and as a business day (on a weekend,
// the Friday before).
MOSKET32_API int GetRealDosDate();
MOSKET32_API short GetDosDate();
