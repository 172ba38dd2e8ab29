// TrendCrossover: the ticker's closes against each of its stored price-pane
// trend lines, pair of trading days by pair.
#include "indicators/tickerattrs.h"
#include "indicators/trendlines.h"

#include "market/calendar.h"
#include "market/ticker.h"
#include "platform/base/fixedtext.h"

#include <algorithm>

#include <memory>

namespace ll {

bool PathsCross(double pb, double pc, double lb, double lc) {
    const double denominator = (pc - pb) - (lc - lb);
    if (denominator == 0) return false;
    const double t = (lb - pb) / denominator;
    return t >= 0 && t <= 1;
}

}  // namespace ll

namespace {

// The first trading day (no holiday record) at or after the day.
short TradingDayFrom(VPriceArray& prices, short day, short last) {
    while (day <= last && prices[day].weekday == 7) ++day;
    return day;
}

// Puts a weekly ticker back to weekly reading when the search ends.
class DailyReading {
public:
    explicit DailyReading(Ticker* ticker) : ticker_(ticker), weekly_(ticker->isWeekly()) {
        if (weekly_) ticker_->SetWeeklyOnly(0);
    }
    ~DailyReading() {
        if (weekly_) ticker_->SetWeeklyOnly(1);
    }
    DailyReading(const DailyReading&) = delete;
    DailyReading& operator=(const DailyReading&) = delete;

private:
    Ticker* ticker_;
    int weekly_;
};

}  // namespace

int TrendCrossover(Ticker* ticker, short from, short to, short* crossDay, float* linePrice) {
    if (crossDay) *crossDay = kNoDate;
    if (!ticker) return 0;
    char symbol[16];
    ll::CopyText(symbol, ticker->GetName());
    std::unique_ptr<TickerAttributes> lines(new TickerAttributes(symbol, const_cast<char*>("atr")));
    if (!lines) return 0;
    DailyReading daily(ticker);
    VPriceArray& prices = ticker->GetPriceArray();
    const short end = ticker->GetLastData();
    from = TradingDayFrom(prices, from, end);
    to = TradingDayFrom(prices, to, end);
    if (from == to) return 0;
    if (from > to) std::swap(from, to);
    for (Attribute* a = lines->GetFirstAttribute(); a; a = lines->GetNextAttribute()) {
        if (a->isA() != 1) continue;
        TrendLine copy = *static_cast<TrendLine*>(a);
        short b = std::max(from, copy.Date(0));
        // A line of an indicator pane, or one starting at or after the window's end: the next one.
        if (to <= b || copy.GetIndClass() != 0) continue;
        for (short c = TradingDayFrom(prices, static_cast<short>(b + 1), to); c <= to;
             b = c, c = TradingDayFrom(prices, static_cast<short>(c + 1), to)) {
            const double pb = prices[b].close;
            const double pc = prices[c].close;
            FitTrendLine(&copy, b, c, 100000.0f, 0.0f, 1);
            if (linePrice) *linePrice = copy.Price(1);
            if (ll::PathsCross(pb, pc, copy.Price(0), copy.Price(1))) {
                if (crossDay) *crossDay = c;
                return 1;
            }
        }
    }
    return 0;
}
