// What a real-time indicator library asks of the chart's real-time ticker:
// its bars, newest first (index 0 the latest, GetHead() - 1 the oldest), by
// index or by calendar day and time, a cursor stepping back in time, and the
// symbol's kind and attribute mask. The chart ticker itself lives with the
// real-time chart classes; the library reaches it only through this
// interface, so it never links them.
#pragma once

#include "market/classtype.h"

#include <cstdint>

namespace ll {

// One bar as the indicators read it.
struct RTBar {
    short date;    // calendar day number
    int32_t time;  // seconds since midnight
    double open, high, low, close;
    int32_t volume;
    int32_t openInterest;
};

inline constexpr unsigned kNoBar = 0xFFFFFFFFu;  // "no such bar"

class RTChartBars {
public:
    virtual ~RTChartBars() = default;
    // Bars held, 0..4096.
    virtual unsigned GetHead() = 0;
    // The bar whose day and time both equal the arguments, or kNoBar.
    virtual unsigned GetIndex(short day, int32_t time) = 0;
    // The bar of that day and time (moving the cursor there); 0 when none.
    virtual int GetPrice(short day, int32_t time, RTBar& bar) = 0;
    // The bar at the index (moving the cursor there); 0, nothing changed, past the oldest.
    virtual int GetPrice(unsigned index, RTBar& bar) = 0;
    // The bar one older than the cursor (moving it); 0 on the oldest bar.
    virtual int GetPrevPrice(RTBar& bar) = 0;
    // The oldest bar (moving the cursor there); 0 when there is none.
    virtual int GetEarliestPrice(RTBar& bar) = 0;
    // From the newest bar of the day back, the first whose time is not after
    // the given one; the oldest bar when the walk runs past it; 0 when no bar
    // lies on that day.
    virtual unsigned GetClosestPreviousIndex(short day, int32_t time) = 0;
    // index + n, at most the oldest index; kNoBar stays kNoBar.
    virtual unsigned nAgo(unsigned index, int n) = 0;
    // The symbol's kind, which chooses the preference file.
    virtual ClassType GetClassType() = 0;
    // The symbol's attribute mask (the bits of Ticker::GetAttributes).
    virtual int GetAttributes() = 0;
};

}  // namespace ll
