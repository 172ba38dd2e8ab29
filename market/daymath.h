// Integer helpers for day numbers, which may be negative: weeks and years
// are counted with floor division, so a day before day 0 still falls in the
// week (or year) that holds it.
#pragma once

#include <cstdint>

namespace ll {

constexpr int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

constexpr int64_t FloorMod(int64_t a, int64_t b) { return a - b * FloorDiv(a, b); }

// Weekday of a calendar day: 0 Monday ... 6 Sunday (day 0 is a Monday).
constexpr int CalendarWeekday(int64_t calendarDay) { return static_cast<int>(FloorMod(calendarDay, 7)); }

}  // namespace ll
