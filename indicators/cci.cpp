// "CCI" (class id 57): the typical price's distance from its mean over the
// last K bars, in units of 0.015 mean deviations; each bar's deviation is
// taken from its own bar's mean. Every block warms up over the constant's
// maximum and one.
#include "indicators/channels.h"
#include "indicators/internal/barometers.h"
#include "indicators/internal/typical.h"
#include "indicators/internal/volumebars.h"
#include "indicators/internal/walk.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Feeds typical prices through two ring buffers, one of prices and one of deviations, to get each
// bar's value. ComputeBlock makes a new CciState per call and Walk drives its Bar method, so no
// block depends on another. Barometer reads the finished values and rates level and direction from
// 0 to 3. This constant sizes the rings, caps the period and sets the warm-up, so the three stay
// in step.
constexpr int kMostPeriods = 100;
const char* const kValueNames[] = {"CCI", nullptr};
constexpr ll::IndicatorFacts kFacts = {"CCI", 57, 5, 9, kValueNames};

struct CciState {
    int k;
    float prices[kMostPeriods + 1] = {}, deviations[kMostPeriods + 1] = {};
    // The rings use k + 1 slots, with write one ahead of trail. Slot 0 starts at zero, so nothing
    // is subtracted while the window grows; with k = 3 the fourth bar is the first to drop an old
    // price.
    int write = 1, trail = 0, count = 1;
    float sumPrices = 0, sumDeviations = 0;

    template <class B>
    OneVal Bar(const B& bar) {
        const float tp = ll::TypicalPrice(bar);
        prices[write] = tp;
        sumPrices = sumPrices - prices[trail] + tp;
        const float mean = sumPrices / count;
        const float dev = std::fabs(tp - mean);
        deviations[write] = dev;
        sumDeviations = sumDeviations - deviations[trail] + dev;
        const float md = sumDeviations / count;
        if (count < k) {
            ++count;
            write = (write + 1) % (k + 1);
        } else {
            write = (write + 1) % (k + 1);
            trail = (trail + 1) % (k + 1);
        }
        // With k = 2 and prices 10 then 14, the mean is 12, md is 1 and the result is 2 / 0.015,
        // about 133.
        return {md > 0 ? (tp - mean) / (0.015f * md) : 0};
    }
};

}  // namespace

CCIIndicator::CCIIndicator(IndicatorLibrary* library) : WithLines(library, kFacts, 100, -100) {
    constant = {1, 100, 90, 90, "Channel Periods"};
}

Indicator* CCIIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) CCIIndicator(library); }

int CCIIndicator::Barometer(short date, int32_t time) {
    short before = date;
    int32_t beforeTime = time;
    ll::PreviousBar(library, date, time, &before, &beforeTime);
    const float c = GetUserValue1(date, time), p = GetUserValue1(before, beforeTime);
    // Crossings back inside the lines are tested before the levels: 120 then 80 gives 1. Values of
    // exactly 0, 100 or -100 fall through to the slope.
    if (c > 0 && c < 100 && p >= 100) return 1;
    if (c < 0 && c > -100 && p <= -100) return 2;
    if (c > 100) return p <= c ? 0 : 2;
    if (c < -100) return p >= c ? 3 : 1;
    return ll::IsNegative(Slope(this, date, time, 5, 0)) ? 1 : 2;
}

int CCIIndicator::ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) {
    // Keeps the ring indexes inside the arrays and the modulus above 1.
    CciState state{std::clamp(constant.value, 1, kMostPeriods)};
    ll::WalkRules rules;
    rules.warmup = kMostPeriods + 1;
    rules.skipLeadingHolidays = true;
    return Walk(out, date, count, time, datesOut, timesOut, rules, state);
}
