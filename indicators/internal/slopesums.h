// What Slope is made of: the days it reads (from n - 1 trading days back to
// the date, the calendar's holidays left out) and its single-precision sums,
// for a caller summing slopes over values it read itself.
#pragma once

#include "market/calendar.h"
#include "market/ticker.h"

namespace ll {

template <class Fn>
void ForSlopeDays(Ticker* ticker, short date, int n, Fn fn) {
    const int step = ticker->isWeekly() ? 5 : 1;
    for (int d = nAgo(ticker, date, n - 1); d <= date; d += step) {
        const short day = static_cast<short>(d);
        if (!isBdayHoliday(day)) fn(day);
    }
}

struct SlopeSums {
    int count = 0;
    float sx = 0, sxx = 0, sy = 0, sxy = 0;

    void Add(float y) {
        const int m = ++count;
        sx += m;
        sxx += m * m;
        sy += y;
        sxy += m * y;
    }
    float Result() const {
        if (count <= 1) return 0;
        return (count * sxy - sx * sy) / (count * sxx - sx * sx);
    }
};

}  // namespace ll
