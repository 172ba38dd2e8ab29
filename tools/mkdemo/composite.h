// What the demo derives from its stocks: equal-weighted composites (the
// indexes, groups and sectors) and each market's daily breadth. Members are
// added one at a time, so the stocks' histories need not be held together.
#pragma once

#include "market/pricearray.h"
#include "tools/mkdemo/walk.h"

#include <vector>

// A level that moves each day by the average of its members' moves from
// their previous closes (a member's first day counts from its open).
class Composite {
public:
    explicit Composite(int dayCount) : days_(dayCount) {}
    void Add(const Series& member);
    // The level from baseLevel on, on the store type's grid; volume is the
    // members' total in hundreds of shares. Days without members have no data.
    Series Build(double baseLevel, char storeType) const;

private:
    struct Day {
        double open = 0, high = 0, low = 0, close = 0, volume = 0;
        int members = 0;
    };
    std::vector<Day> days_;
};

// Advances, declines, unchanged issues, new 52-week highs and lows, and the
// volume of each, over a market's stocks.
class BreadthCounter {
public:
    explicit BreadthCounter(int dayCount) : days_(dayCount) {}
    void Add(const Series& member);
    // One record per day index (weekday code and date left 0); volumes in
    // hundreds of shares. A day without trading stocks is all zero.
    std::vector<tagMarketData> Records() const;

private:
    struct Day {
        int advances = 0, declines = 0, unchanged = 0, newHighs = 0, newLows = 0;
        double upVolume = 0, downVolume = 0, unchangedVolume = 0;
    };
    std::vector<Day> days_;
};
