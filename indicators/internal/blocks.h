// Where a business day's value lives: blocks of 240 bars (weeks, when the
// ticker is read weekly) counted from the ticker's first data day, block n in
// cache slot n mod 3.
#pragma once

#include "market/calendar.h"
#include "market/ticker.h"

namespace ll {

struct BlockPlace {
    bool found = false;  // false without a ticker or before its first data
    int slot = 0;
    int index = 0;     // of the day's bar in its block
    short start = 0;   // the block's first business day (a Friday, weekly)
    int firstDay = 0;  // the first business day the block covers
    bool weekly = false;
};

BlockPlace LocateBlock(Ticker* ticker, short day);

// The business day of a bar in the ticker's mode: a weekly ticker's bars are
// its Fridays.
inline int BarDay(bool weekly, int day) { return weekly ? day - bdaywk(static_cast<short>(day)) + 4 : day; }

}  // namespace ll
