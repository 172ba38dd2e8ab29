// "ADX Rate" (class id 59): the least-squares slope of the last N values of
// the library's ADX, x counting 1 for the oldest to N for the newest.
#include "indicators/directional.h"
#include "indicators/internal/barometers.h"
#include "indicators/internal/slopelanes.h"
#include "indicators/internal/walk.h"

#include <algorithm>
#include <new>

namespace {

// Fits a line through the last N ADX values by one of two routes, chosen by library type. The
// real-time route keeps the values in a ring and works out each slope during the walk; the daily
// one collects the values first and lets WriteSlopes do the rest. Both fetch ADX through AdxAt, so
// the values follow that indicator's own constant.
constexpr int kAdxrClass = 7;
// Sizes the ring, so it must not be less than the constant's maximum.
constexpr int kMostPeriods = 50;
const char* const kValueNames[] = {"ADX Rate", nullptr};
constexpr ll::IndicatorFacts kFacts = {"ADX Rate", 59, 5, 3, kValueNames};

// The library's ADX at a bar.
struct AdxAt {
    static constexpr bool kReadsIndicators = true;
    Indicator* adxr = nullptr;
    template <class B>
    float operator()(const B& bar) const {
        return adxr->GetUserValue1(ctbday(ll::DayOf(bar)), ll::TimeOf(bar));
    }
};

// The real-time walk's state: each bar's slope over a ring of the ADX values.
struct AdxRateState {
    static constexpr bool kReadsIndicators = true;
    AdxAt adx;
    int n;
    // Initialised from n, so it has to stay declared after it.
    ll::SlopePositionSums positions{n};
    float ring[kMostPeriods] = {};
    int seen = 0;

    template <class B>
    OneVal Bar(const B& bar) {
        ring[seen % n] = adx(bar);
        ++seen;
        // Gives 0 until n values are in, as the ring is still partly empty.
        if (seen < n) return {0};
        float sy = 0, sxy = 0;
        // With n 14 and seen 20, the newest value is in slot 5 and the oldest in slot 6.
        int at = (seen - n) % n;  // the oldest of the last n values
        for (int m = 1; m <= n; ++m) {
            const float y = ring[at];
            if (++at == n) at = 0;
            sy += y;
            sxy += m * y;
        }
        return {positions.Slope(n, sy, sxy)};
    }
};

}  // namespace

AdxRateIndicator::AdxRateIndicator(IndicatorLibrary* library) : Described(library, kFacts) {
    constant = {1, 50, 14, 14, "Periods"};
}

Indicator* AdxRateIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) AdxRateIndicator(library); }

float AdxRateIndicator::GetUserValue2(short, int32_t) { return 0; }
float AdxRateIndicator::GetUserValue2(short) { return 0; }

int AdxRateIndicator::Barometer(short date, int32_t time) {
    // The result of SlopeBarometer is corrected by the sign of the rate itself: a negative rate
    // turns 0 into 2 and 1 into 3, a positive one turns 3 into 1. A rate of exactly 0 changes
    // nothing.
    const int r = ll::SlopeBarometer(this, date, 5, time);
    const float x = library->GetLibType() != 0 ? GetUserValue1(date, time) : GetUserValue1(date);
    if (r == 0 && x < 0) return 2;
    if (r == 1 && x < 0) return 3;
    if (r == 3 && x > 0) return 1;
    return r;
}

int AdxRateIndicator::ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut,
                                   int32_t* timesOut) {
    BlockData::ComputeBlock(out, date, count, time, datesOut, timesOut);
    Indicator* adxr = library->GetIndicator(kAdxrClass);
    if (!adxr) return 0;
    // Keeps n within the ring and above 0, since it is a divisor in the slot arithmetic; 80 would
    // become 50.
    const int n = std::clamp(constant.value, 1, kMostPeriods);
    ll::WalkRules rules;
    rules.warmup = n + 1;
    rules.skipLeadingHolidays = true;
    if (library->GetLibType() != 0) {
        AdxRateState state{{adxr}, n};
        return Walk(out, date, count, time, datesOut, timesOut, rules, state);
    }
    ll::WalkedValues<AdxAt> walked;
    walked.value.adxr = adxr;
    if (!ll::DailyWalk(library->GetTicker(), out, date, count, rules, walked)) return 0;
    ll::WriteSlopes(walked, n, date, out);
    return 1;
}
