// Dates and times as numbers and as the user's short texts. Day numbers are
// the 16-bit calendar days of market/calendar.h. Each function that returns
// text returns a static buffer of its own, overwritten by its next call.
#pragma once

#include "market/api.h"

// Calendar day of a Gregorian date (four-digit year), kept in 16 bits. Days
// and months out of range count on into the neighbouring days and years.
MOSKET32_API int dmy_to_j(int day, int month, int year);
// The date of a calendar day (its low 16 bits): day 1-31, month 1-12,
// four-digit year.
MOSKET32_API void j_to_dmy(int dayNumber, int* day, int* month, int* year);

// Reads the date order ("iDate": 0 month-day-year, 1 day-month-year, 2
// year-month-day; any other value 0) and separator (first character of
// "sDate", default '/') from [intl] of "win.ini". Until the first call the
// order is month-day-year and the separator '/'.
MOSKET32_API void ReadIntlDateSettings();

// "%02d%c%02d%c%02d": day, month and two-digit year in the [intl] order,
// joined by the separator.
MOSKET32_API char* jdate2str(int calendarDay);
MOSKET32_API char* bdate2str(short businessDay);

// The calendar (business) day of a date text: each run of digits fills the
// next part in the [intl] order, any other character moves on to the next
// part, and parts the text does not reach keep today's values. A year below
// 50 lies in the 2000s, 50 to 99 in the 1900s; 100 and above is taken as
// written.
MOSKET32_API int str2jdate(const char* text);
MOSKET32_API short str2bdate(const char* text);

// Seconds since midnight and clock time.
MOSKET32_API void t_to_hms(int seconds, int* hours, int* minutes, int* secs);
MOSKET32_API int hms_to_t(int hours, int minutes, int secs);
// The local time of day in seconds since midnight.
MOSKET32_API int GetDosTime();
// "%02d:%02d:%02d" of t_to_hms.
MOSKET32_API char* time2str(int seconds);
