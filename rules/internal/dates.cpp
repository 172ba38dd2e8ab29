/*
 * Finds the current library's ticker and turns a count of periods back into a day on it, which
 * also gives a window its end. The ticker is kept in the machine's view, so later calls reuse it
 * until the current library changes. A missing ticker or a day before the first data sets the
 * invalid flag.
 */
#include "rules/internal/dates.h"

#include "market/calendar.h"
#include "rules/internal/state.h"

#include <climits>

namespace ll::rules {

Ticker* CurrentTicker() {
    RunTime& rt = Run();
    return rt.current && rt.source ? rt.source->GetTicker(rt.current) : nullptr;
}

Ticker* BoundTicker(Machine& machine) {
    Ticker* ticker = CurrentTicker();
    if (!ticker) machine.SetInvalid();
    return ticker;
}

BoundView* FindBound(Machine& machine) {
    RunTime& rt = Run();
    BoundView& view = machine.bound;
    // Emptied before the lookup, so that a failure leaves no library here and Bound searches
    // again.
    view = {};
    Ticker* ticker = BoundTicker(machine);
    if (!ticker) return nullptr;
    view = {rt.current, ticker, ticker->GetFirstData(), ticker->isWeekly() != 0};
    return &view;
}

short DateBack(Ticker* ticker, int date, int n, Machine& machine) {
    const int first = ticker->GetFirstData();
    if (ticker->isWeekly()) {
        // In 64 bits, so no count of weeks wraps: far back clamps, far ahead
        // stops at the last business day.
        const long long friday = date - bdaywk(static_cast<short>(date)) + 4 - 5LL * n;
        // With bdaywk 2 at day 102 and n = 1, friday is 102 - 2 + 4 - 5 = 99.
        if (friday < first) {
            machine.SetInvalid();
            return static_cast<short>(first);
        }
        return static_cast<short>(friday > SHRT_MAX ? SHRT_MAX : friday);
    }
    if (n < 0) return static_cast<short>(date);
    auto clamp = [&] {
        machine.SetInvalid();
        return static_cast<short>(first);
    };
    if (date < first) return clamp();
    return DailyBack(ticker->GetPriceArray(), first, date, n, machine, [](int) {});
}

bool WindowEnd(Machine& machine, int offset, Window& window) {
    const BoundView* view = Bound(machine);
    if (!view) return false;
    window.ticker = view->ticker;
    window.prices = &view->ticker->GetPriceArray();
    window.end = DateBack(*view, Run().ruleDate, offset, machine);
    // The window is empty until From sets its start: Each would visit nothing.
    window.start = window.end + 1;
    window.step = view->weekly ? 5 : 1;
    return true;
}

}  // namespace ll::rules
