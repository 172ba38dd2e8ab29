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

// The sums over the positions 1..count of a slope's days, the same for every
// series taken over those days.
struct SlopePositions {
    int count = 0;
    float sx = 0, sxx = 0;

    int Add() {
        const int m = ++count;
        sx += m;
        sxx += m * m;
        return m;
    }
};

// The slope of the values summed over the positions.
inline float SlopeOf(const SlopePositions& x, float sy, float sxy) {
    if (x.count <= 1) return 0;
    return (x.count * sxy - x.sx * sy) / (x.count * x.sxx - x.sx * x.sx);
}

struct SlopeSums {
    SlopePositions x;
    float sy = 0, sxy = 0;

    void Add(float y) {
        const int m = x.Add();
        sy += y;
        sxy += m * y;
    }
    float Result() const { return SlopeOf(x, sy, sxy); }
};

}  // namespace ll
