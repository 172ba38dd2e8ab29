// Test support for the indicator library: a suite home with an equity and a
// market directory, an empty master list, a fixed clock (Friday 15 March
// 2024) and the library's process-wide state forgotten, plus helpers that
// write tickers bar by bar through the data model and read them back as the
// indicators see them.
#pragma once

#include "indicators/attach.h"
#include "indicators/library.h"
#include "market/attach.h"
#include "market/calendar.h"
#include "market/datetext.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/ticker.h"
#include "platform/suiteio/clock.h"
#include "tests/support/killpoint/killpoint.h"
#include "tests/support/testhome.h"

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace lltest {

struct Bar {
    float open, high, low, close;
    int32_t volume;
    int32_t openInterest = 0;  // kept by classes with open interest
};
// A bar whose open, high and low equal its close.
inline Bar Flat(float close) { return {close, close, close, close, 1000}; }
inline constexpr Bar kNoBar{0, 0, 0, 0, 0};  // stored as zeros: a day without data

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

struct TickerDeleter {
    void operator()(Ticker* t) const { delete t; }
};
using TickerPtr = std::unique_ptr<Ticker, TickerDeleter>;

// The business day of a date.
inline short Bday(int day, int month, int year) { return ctbday(static_cast<short>(dmy_to_j(day, month, year))); }

class IndicatorHome : public SuiteHomeTest {
protected:
    IndicatorHome() {
        TOV_SetNow(1710504000);  // Friday 15 March 2024, 12:00 UTC
        for (const char* dir : {"eq", "mkt"}) mkdir(homeFile(dir).c_str(), 0755);
        AttachMarketLibrary();
        SetEquityPaths(homeFile("eq/").c_str());
        SetMarketPaths(homeFile("mkt/").c_str());
        MasterList create(TICKER_CREATE, "master", homeFile("eq/").c_str());
        EXPECT_EQ(create.status, 0);
        AttachIndicatorLibrary();
    }
    ~IndicatorHome() override { TOV_SetNow(0); }

    // A ticker from `first` on with one bar per business day (kNoBar for none);
    // prices keep four decimals.
    void MakeTicker(const char* symbol, ClassType type, short first, const std::vector<Bar>& bars) {
        TickerPtr t(new Ticker(symbol, TICKER_CREATE, type, nullptr, 0));
        ASSERT_TRUE(t && !t->isBad()) << symbol;
        t->SetStoreType('4');
        t->SetDisplayType('4');
        t->SetFirstData(first);
        t->SetActiveStatus(1);
        VPriceArray& prices = t->GetPriceArray();
        for (size_t i = 0; i < bars.size(); ++i) {
            tagPriceData& r = prices[static_cast<short>(first + i)];
            r.open = bars[i].open;
            r.high = bars[i].high;
            r.low = bars[i].low;
            r.close = bars[i].close;
            r.volume = bars[i].volume;
            r.openInterest = bars[i].openInterest;
        }
        t->SetLastData(static_cast<short>(first + static_cast<int>(bars.size()) - 1));
        prices.Flush();
        ASSERT_FALSE(t->isBad());
    }

    // The same with flat bars of the given closes.
    void MakeCloses(const char* symbol, short first, const std::vector<float>& closes) {
        std::vector<Bar> bars;
        for (float c : closes) bars.push_back(c == 0 ? kNoBar : Flat(c));
        MakeTicker(symbol, ctStock, first, bars);
    }

    TickerPtr Open(const char* symbol, bool weekly = false) {
        TickerPtr t(GetTicker(symbol, TICKER_READ, ctUndefined));
        EXPECT_TRUE(t && !t->isBad()) << symbol;
        if (t && weekly) t->SetWeeklyOnly(1);
        return t;
    }

    // The records of days [first, last] as a fresh ticker gives them.
    std::vector<tagPriceData> Records(const char* symbol, short first, short last) {
        TickerPtr t = Open(symbol);
        std::vector<tagPriceData> out;
        for (int d = first; t && d <= last; ++d) out.push_back(t->GetPriceArray()[static_cast<short>(d)]);
        return out;
    }
};

}  // namespace lltest
