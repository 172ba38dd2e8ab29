// What the breadth indicators share: the market a daily library is bound
// to, a bar's input from its breadth record, the exponential average step
// they take, and the walk over breadth records that warms up into a block's
// first slot and then fills each bar's own.
#pragma once

#include "indicators/library.h"
#include "market/market.h"
#include "market/marketarray.h"

#include <algorithm>

namespace ll {

enum class BreadthInput { AdvanceDecline, HighLow, UpDownVolume };

inline float BreadthValue(BreadthInput input, const tagMarketData& r) {
    switch (input) {
    case BreadthInput::AdvanceDecline:
        return static_cast<float>(r.advances - r.declines);
    case BreadthInput::HighLow:
        return static_cast<float>(r.newHighs - r.newLows);
    case BreadthInput::UpDownVolume:
        return r.upVolume * 0.001f - r.downVolume * 0.001f;
    }
    return 0;
}

inline bool IsBreadthHoliday(const tagMarketData& r) { return r.weekday == 7; }

// avg = (1 - k) avg + k x.
inline float AverageStep(float average, float k, float x) { return (1 - k) * average + k * x; }

// The bound market of a daily library; null for any other ticker, without
// one and in a real-time library.
Market* BoundMarket(IndicatorLibrary* library);

// The earliest start of a warm-up `bars` bars before the date.
inline int WarmupStart(Market* market, short date, int bars) {
    const int step = market->isWeekly() ? 5 : 1;
    return std::max<int>(date - bars * step, market->GetFirstData());
}

// The first day at or after `start` whose breadth record is not a holiday's
// (before the block's end).
inline int SkipBreadthHolidays(Market* market, int start, int end) {
    const int step = market->isWeekly() ? 5 : 1;
    VMarketArray& breadth = market->GetMarketArray();
    while (start < end && IsBreadthHoliday(breadth[static_cast<short>(start)])) start += step;
    return start;
}

// Calls bar(record, slot) for each bar from `start` to the end of the block
// of `count` bars from `date`: warm-up bars all go to slot 0, which the
// block's first bar then overwrites.
template <class Bar>
void WalkBreadth(Market* market, short date, int count, int start, Bar bar) {
    const int step = market->isWeekly() ? 5 : 1;
    const int end = date + count * step;
    VMarketArray& breadth = market->GetMarketArray();
    for (int day = start; day < end; day += step) {
        const tagMarketData record = breadth[static_cast<short>(day)];
        bar(record, day < date ? 0 : (day - date) / step, static_cast<short>(day));
    }
}

}  // namespace ll
