// Test support for the indicator library: a test database with an equity and
// a market folder, an empty master list, a fixed clock (Friday 15 March 2024)
// and the library's process-wide state forgotten, random walks of bars, and
// tickers opened as the indicators see them.
#pragma once

#include "indicators/attach.h"
#include "indicators/library.h"
#include "market/calendar.h"
#include "market/datetext.h"
#include "market/ticker.h"
#include "tests/support/killpoint/killpoint.h"
#include "tests/support/testdb.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lltest {

// A random walk of n bars in quarter steps from 100 (so sums of closes are
// exact in single precision), each bar's high and low a few quarters off its
// close and its open the close before.
inline std::vector<Bar> RandomBars(int n, uint32_t seed) {
    std::vector<Bar> bars;
    float close = 100;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>(seed >> 24);
    };
    for (int i = 0; i < n; ++i) {
        const float open = close;
        close = std::max(1.0f, close + 0.25f * (next() % 9 - 4));
        const float high = std::max(open, close) + 0.25f * (next() % 4);
        const float low = std::max(0.25f, std::min(open, close) - 0.25f * (next() % 4));
        bars.push_back({open, high, low, close, 1000 + next() * 10});
    }
    return bars;
}

// The business day of a date.
inline short Bday(int day, int month, int year) { return ctbday(static_cast<short>(dmy_to_j(day, month, year))); }

class IndicatorHome : public SuiteHomeTest {
protected:
    IndicatorHome() {
        db.Equity({"eq/"}).Markets("mkt/").Master();
        AttachIndicatorLibrary();
    }

    TestDb db{home()};

    TickerPtr Open(const char* symbol, bool weekly = false) {
        TickerPtr t(GetTicker(symbol, TICKER_READ, ctUndefined));
        EXPECT_TRUE(t && !t->isBad()) << symbol;
        if (t && weekly) t->SetWeeklyOnly(1);
        return t;
    }
};

}  // namespace lltest
