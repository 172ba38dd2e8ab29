// The built-in holiday rules: fixed dates moved off weekends, the nth or last
// weekday of a month, and Good Friday from the Gregorian Easter computus.
// Slot 9 is always left free for a day the user adds.
#include "market/holidayrules.h"

#include "market/datetext.h"
#include "market/daymath.h"

#include <cstring>

namespace {

enum Weekday { kMonday = 0, kThursday = 3, kSaturday = 5, kSunday = 6 };

constexpr const char* kSlotNames[8] = {
    "New Year's Day",   "Presidents' Day", "Good Friday",      "Memorial Day",
    "Independence Day", "Labor Day",       "Thanksgiving Day", "Christmas Day",
};

void setName(HolidayRecord* record, int slot, const char* name) {
    std::memset(record->names[slot], 0, kHolidayNameSize);
    std::strncpy(record->names[slot], name, kHolidayNameSize - 1);
}

// The nth (1-based) given weekday of a month.
int nthWeekday(int year, int month, int weekday, int n) {
    int first = dmy_to_j(1, month, year);
    return first + (weekday - ll::CalendarWeekday(first) + 7) % 7 + 7 * (n - 1);
}

int lastWeekday(int year, int month, int lastDay, int weekday) {
    int last = dmy_to_j(lastDay, month, year);
    return last - (ll::CalendarWeekday(last) - weekday + 7) % 7;
}

// A fixed date falling on a weekend is kept on the Friday before or the
// Monday after.
int nearestWeekday(int day) {
    switch (ll::CalendarWeekday(day)) {
    case kSaturday:
        return day - 1;
    case kSunday:
        return day + 1;
    default:
        return day;
    }
}

// Easter Sunday of a Gregorian year (the anonymous computus).
int easterSunday(int year) {
    int a = year % 19, b = year / 100, c = year % 100;
    int d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    int h = (19 * a + b - d - g + 15) % 30;
    int i = c / 4, k = c % 4;
    int l = (32 + 2 * e + 2 * i - h - k) % 7;
    int m = (a + 11 * h + 22 * l) / 451;
    int month = (h + l - 7 * m + 114) / 31;
    int day = (h + l - 7 * m + 114) % 31 + 1;
    return dmy_to_j(day, month, year);
}

}  // namespace

void ResetHolidayRecord(HolidayRecord* record) {
    std::memset(record, 0, sizeof *record);
    for (int slot = 0; slot < 8; ++slot) setName(record, slot, kSlotNames[slot]);
}

void ComputeHolidays(int year, HolidayRecord* record) {
    if (year < 1970) return;
    int16_t* days = record->days;
    auto put = [days](int slot, int day) { days[slot] = static_cast<int16_t>(day); };

    // New Year's Day on a Saturday is not moved into the old year.
    int newYear = dmy_to_j(1, 1, year);
    switch (ll::CalendarWeekday(newYear)) {
    case kSaturday:
        setName(record, 0, "");
        break;
    case kSunday:
        put(0, newYear + 1);
        break;
    default:
        put(0, newYear);
    }
    put(1, nthWeekday(year, 2, kMonday, 3));
    put(2, easterSunday(year) - 2);
    put(3, lastWeekday(year, 5, 31, kMonday));
    put(4, nearestWeekday(dmy_to_j(4, 7, year)));
    put(5, nthWeekday(year, 9, kMonday, 1));
    put(6, nthWeekday(year, 11, kThursday, 4));
    put(7, nearestWeekday(dmy_to_j(25, 12, year)));
    if (year >= 1998) {
        put(8, nthWeekday(year, 1, kMonday, 3));
        setName(record, 8, "Corlew Birthday");
    } else if (year == 1994) {
        put(8, dmy_to_j(27, 4, 1994));
        setName(record, 8, "Telvo's Funeral");
    }
}

void DeriveBusinessDays(HolidayRecord* record) {
    for (int slot = 0; slot < kHolidaySlots; ++slot) {
        short day = record->days[slot];
        record->bdays[slot] = day ? ctbday(day) : 0;
    }
}
