// The shared barometer rules over Slope and the indicator's values.
#include "indicators/internal/barometers.h"

#include "indicators/library.h"
#include "market/calendar.h"
#include "market/ticker.h"
#include "rtchart/chartticker.h"

namespace ll {

namespace {

// Codes of a reading that is up or not (first) against a slope that is
// rising or not (second).
int Quadrant(bool up, bool rising, int upRising, int upFalling, int downRising, int downFalling) {
    if (up) return rising ? upRising : upFalling;
    return rising ? downRising : downFalling;
}

}  // namespace

int SlopeBarometer(Indicator* indicator, short date, int n, int32_t time) {
    const float s = Slope(indicator, date, time, n, 0);
    const float l = Slope(indicator, date, time, 2 * n, 0);
    return Quadrant(l >= 0, !IsNegative(s), 0, 1, 2, 3);
}

namespace {

int Signal(float value, float against, float s) {
    if (value > against) return s >= 0.0001 ? 0 : 1;
    return s > 0.0001 ? 2 : 3;
}

}  // namespace

int SignalBarometer(Indicator* indicator, short date, int n, int32_t time) {
    const float s = Slope(indicator, date, time, n, 0);
    return Signal(indicator->GetUserValue1(date, time), indicator->GetUserValue2(date, time), s);
}

int ThreeLineBarometer(Indicator* indicator, short date, int n, int32_t time) {
    const float s = Slope(indicator, date, time, n, 0);
    return Signal(indicator->GetUserValue2(date, time), indicator->GetUserValue3(date, time), s);
}

int ZeroLineBarometer(Indicator* indicator, short date, int n, int32_t time) {
    const float s = Slope(indicator, date, time, n, 0);
    const float v = indicator->GetUserValue1(date, time);
    return Quadrant(v >= 0, !IsNegative(s), 0, 1, 2, 3);
}

int ZoneBarometer(Indicator* indicator, short date, int n, int32_t time) {
    const float s = Slope(indicator, date, time, n, 0);
    const float v = indicator->GetUserValue1(date, time);
    const float upper = indicator->GetUserValue2(0);
    const float lower = indicator->GetUserValue3(0);
    const bool inside = lower < v && v < upper;
    if (!IsNegative(s)) return inside ? 0 : 1;
    return inside ? 3 : 2;
}

namespace {

// The bar before the date's (daily: nAgo by one; real time: the next older
// bar, or the bar itself when it is the oldest) as a business day and time;
// false without a ticker or when the bar is not held.
bool PreviousBar(Indicator* indicator, short date, int32_t time, short& previous, int32_t& previousTime) {
    IndicatorLibrary* library = indicator->GetLibrary();
    if (library->GetLibType() == 0) {
        Ticker* ticker = library->GetTicker();
        if (!ticker) return false;
        previous = nAgo(ticker, date, 1);
        previousTime = 0;
        return true;
    }
    CChartRTTicker* chart = library->GetRTTicker();
    RTPriceData bar{};
    if (!chart || !chart->GetEarliestPrice(bar)) return false;
    const unsigned oldest = chart->GetIndex(bar.day, bar.time);
    unsigned index = chart->GetIndex(cfbday(date), time);
    if (index == kNoIndex) return false;
    if (index != oldest) ++index;
    if (!chart->GetPrice(index, bar)) return false;
    previous = ctbday(bar.day);
    previousTime = bar.time;
    return true;
}

}  // namespace

int BandBarometer(Indicator* indicator, short date, int n, int32_t time) {
    short previous = 0;
    int32_t previousTime = 0;
    if (!PreviousBar(indicator, date, time, previous, previousTime)) return 4;
    const float s = Slope(indicator, date, time, n, 1);
    const float now = indicator->GetUserValue1(date, time);
    const float before = indicator->GetUserValue1(previous, previousTime);
    if (!(now < before)) return IsNegative(s) ? 2 : 0;
    return IsNegative(s) ? 1 : 3;
}

}  // namespace ll
