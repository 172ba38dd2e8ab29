// The business days the demo covers: every weekday from the first trading
// day to the last, by index, with the calendar's holidays marked. Index i is
// business day first + i; a holiday has no data in any file of the demo.
#pragma once

#include <vector>

struct DemoDays {
    short first = 0;  // business day of index 0, a trading day
    short last = 0;   // business day of the last index, a trading day
    std::vector<unsigned char> holiday;

    int Count() const { return static_cast<int>(holiday.size()); }
    short Day(int index) const { return static_cast<short>(first + index); }
    bool Trading(int index) const { return !holiday[index]; }
};

// The trading days of the given number of years that end on the given date
// (or on the last trading day before it). Needs the holiday calendar, so it
// runs after the suite home is set up.
DemoDays MakeDemoDays(int endYear, int endMonth, int endDay, int years);

// The year of a business day, also past the 16-bit calendar's last day.
int YearOfBusinessDay(int businessDay);
