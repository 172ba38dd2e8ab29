// The process-wide holiday cache behind daywk and isBdayHoliday: the records
// of one year Y and of Y - 1, where Y is the year of the day tested (or the
// next year for its last day or two). Single-threaded, as all its callers.
#include "market/calendar.h"
#include "market/daymath.h"

namespace {

struct HolidayCache {
    int year = 0;  // Y of the two records; 0 = nothing loaded
    HolidayRecord records[2];
};

HolidayCache cache;

const HolidayRecord* loadYearsOf(short calendarDay) {
    int year = static_cast<int>(1968 + FloorDiv(4 * int64_t{calendarDay} + 17532, 1461));
    if (year != cache.year && year != cache.year - 1) {
        flush_in_holidays(year, &cache.records[0]);
        flush_in_holidays(year - 1, &cache.records[1]);
        cache.year = year;
    }
    return cache.records;
}

bool listed(const int16_t (&days)[kHolidaySlots], short day) {
    for (int16_t holiday : days)
        if (holiday != 0 && holiday == day) return true;
    return false;
}

}  // namespace

int daywk(short calendarDay) {
    const HolidayRecord* records = loadYearsOf(calendarDay);
    int weekday = CalendarWeekday(calendarDay);
    if (weekday < 5 && (listed(records[0].days, calendarDay) || listed(records[1].days, calendarDay))) return 7;
    return weekday;
}

int isBdayHoliday(short businessDay) {
    const HolidayRecord* records = loadYearsOf(cfbday(businessDay));
    return listed(records[0].bdays, businessDay) || listed(records[1].bdays, businessDay) ? 1 : 0;
}

void ResetHolidayCache() { cache.year = 0; }
