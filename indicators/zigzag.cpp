// "ZigZag" (class id 49): the turning points of the close that lie at least
// "Pct. Difference" percent apart (a rise also needs a dollar more), joined
// by straight lines. The walk stops at the last data, and the list ends at
// the last date it was built for with the close of the last data bar at or
// before it, so a range past the data does not dive to 0.
#include "indicators/internal/barometers.h"
#include "indicators/patterns.h"
#include "market/ticker.h"
#include "platform/suiteio/files.h"

#include <algorithm>
#include <new>

namespace {

constexpr int kWarmup = 200;
constexpr int kReadWindow = 240;
const char* const kValueNames[] = {"ZigZag", nullptr};

}  // namespace

ZigZagIndicator::ZigZagIndicator(IndicatorLibrary* library) : OneValInd(library) {
    constant = {1, 15, 5, 5, "Pct. Difference"};
    lineStyle2 = 0;
}

Indicator* ZigZagIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) ZigZagIndicator(library); }

const char* ZigZagIndicator::GetClassNameA() { return "ZigZag"; }
int ZigZagIndicator::isA() { return 49; }
DataClass ZigZagIndicator::GetDataClass() { return 1; }
PlotClass ZigZagIndicator::GetPlotClass() { return 2; }
const char* const* ZigZagIndicator::GetValueNames() { return kValueNames; }

int ZigZagIndicator::Barometer(short date, int32_t time) { return ll::SlopeBarometer(this, date, 5, time); }

void ZigZagIndicator::Reset() {
    OneValInd::Reset();
    pivots.clear();
    pivots.shrink_to_fit();
}

void ZigZagIndicator::SetDate(short first, short last, int32_t, int32_t) {
    Reset();
    Ticker* ticker = library->GetTicker();
    if (!ticker || first == last) return;
    VPriceArray& prices = ticker->GetPriceArray();
    const int step = ticker->isWeekly() ? 5 : 1;
    const int lastData = ticker->GetLastData();
    auto close = [&](int day) { return prices[static_cast<short>(day)].close; };
    int d = std::max<int>(first - kWarmup * step, ticker->GetFirstData());
    while (d <= lastData && prices[static_cast<short>(d)].weekday == 7) d += step;
    try {
        const float c0 = close(d);
        pivots.assign(2, ZigZagPivot{d, c0});
        size_t i = 1;
        while (close(d) == c0 && d <= lastData) d += step;
        bool trackingHigh = c0 > close(d);
        const float pct = static_cast<float>(constant.value);
        for (; d <= last && d <= lastData; d += step) {
            if (prices[static_cast<short>(d)].weekday == 7) continue;
            const float c = close(d);
            ZigZagPivot& pivot = pivots[i];
            if (!trackingHigh) {
                if (pivot.close > c) pivot = {d, c};
                if (c > pivot.close + pct * 0.01f * pivot.close + 1) {
                    pivots.push_back({d, c});
                    ++i;
                    trackingHigh = true;
                }
            } else {
                if (pivot.close < c) pivot = {d, c};
                if (c < (100 - pct) * 0.01f * pivot.close) {
                    pivots.push_back({d, c});
                    ++i;
                    trackingHigh = false;
                }
            }
        }
        // The last date's entry: the close of the last data bar at or before it.
        int at = std::min<int>(last, lastData);
        while (at > ticker->GetFirstData() && prices[static_cast<short>(at)].weekday == 7) at -= step;
        pivots.push_back({last, close(at)});
    } catch (const std::bad_alloc&) {
        Reset();
        TOV_ErrorHandler("ZigZag Indicator", 8, 6);
    }
}

void ZigZagIndicator::SetDate(short first, short last) { SetDate(first, last, 0, 0); }

float ZigZagIndicator::GetUserValue1(short date, int32_t) {
    if (pivots.empty() || date > pivots.back().day) SetDate(static_cast<short>(date - kReadWindow), date);
    for (size_t i = pivots.size(); i-- > 0;) {
        const ZigZagPivot& p = pivots[i];
        if (p.day == date) return p.close;
        if (p.day < date) {
            if (i + 1 == pivots.size()) return 0;
            const ZigZagPivot& next = pivots[i + 1];
            const float slope = (next.close - p.close) / static_cast<float>(next.day - p.day);
            return p.close + (date - p.day) * slope;
        }
    }
    return 0;
}

float ZigZagIndicator::GetUserValue1(short date) { return GetUserValue1(date, 0); }
