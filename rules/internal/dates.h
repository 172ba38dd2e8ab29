// Date arithmetic of the run time: going back a number of periods on the
// current library's ticker, and the windows of days the window functions
// visit.
#pragma once

#include "market/ticker.h"
#include "rules/internal/machine.h"
#include "rules/internal/state.h"

#include <climits>

namespace ll::rules {

// The bound ticker of the current library, null when there is none;
// BoundTicker also sets the invalid flag then.
Ticker* CurrentTicker();
Ticker* BoundTicker(Machine& machine);
// As BoundTicker, through the run's view of it (found once per library).
BoundView* FindBound(Machine& machine);
inline BoundView* Bound(Machine& machine) {
    BoundView& view = machine.bound;
    return view.library && view.library == Run().current ? &view : FindBound(machine);
}

// n periods before the date: a weekly ticker's Friday n weeks before the
// date's week; a daily ticker's n-th trading day before it (n = 0: the day
// itself or the trading day before a holiday; n < 0: the date unchanged).
// Before the first data: the first data day and the invalid flag.
short DateBack(Ticker* ticker, int date, int n, Machine& machine);
// DateBack of a daily ticker for n >= 0 from a date at or after its first
// data (the first data day and the flag when it runs out), calling
// passed(day) for each trading day from the date back to the day found.
template <class Passed>
short DailyBack(VPriceArray& prices, int first, int date, int n, Machine& machine, Passed passed) {
    // Stepping the page cache's cursor back: one lookup, then a record a step.
    int day = date;
    const tagPriceData* record = &prices[static_cast<short>(day)];
    if (record->weekday != 7) passed(day);
    for (int counted = 0; record->weekday == 7 || counted < n;) {
        if (day - 1 < first) {
            machine.SetInvalid();
            return static_cast<short>(first);
        }
        --day;
        record = &prices.PreviousData();
        if (record->weekday == 7) continue;
        passed(day);
        if (counted < n && ++counted == n) break;
    }
    return static_cast<short>(day);
}

// The same for the viewed ticker, a trading day's own date answered at once.
inline short DateBack(const BoundView& view, int date, int n, Machine& machine) {
    if (n == 0 && !view.weekly &&
        (date == view.trading ||
         (date >= view.first && view.ticker->GetPriceArray()[static_cast<short>(date)].weekday != 7)))
        return static_cast<short>(date);
    return DateBack(view.ticker, date, n, machine);
}

// The days of a window, oldest first: start to end stepping a week or a day.
struct Window {
    Ticker* ticker;
    VPriceArray* prices;
    int start;
    int end;
    int step;

    bool Trading(int day) const { return (*prices)[static_cast<short>(day)].weekday != 7; }
    // Starts the window the given number of periods before its end.
    // Counts beyond an int's range go as far as an int does.
    void From(Machine& machine, long long periodsBack) {
        const long long n = periodsBack > INT_MAX ? INT_MAX : periodsBack < INT_MIN ? INT_MIN : periodsBack;
        start = DateBack(ticker, end, static_cast<int>(n), machine);
    }
    // Calls visit(day) for each trading day from start to end.
    template <class Visit>
    void Each(Visit visit) const {
        for (int day = start; day <= end; day += step)
            if (Trading(day)) visit(static_cast<short>(day));
    }
    // The same, the run's view of the ticker (the window's own) told that
    // the day is one, so that a field read there need not look again.
    template <class Visit>
    void EachKnown(Machine& machine, Visit visit) const {
        Each([&](short day) {
            machine.bound.trading = day;
            visit(day);
        });
    }
};

// A window ending offset periods before the rule date, its start still to
// be set with From (periods - 1 back; periods + 50 for an exponential
// average). False (the flag set) without a bound ticker.
bool WindowEnd(Machine& machine, int offset, Window& window);

}  // namespace ll::rules
