// "TCI" (class id 48): a channel index whose mean and deviation are
// exponential averages with the channel constant, averaged again with the
// second constant. Every block warms up over 200 bars from 0.
#include "indicators/channels.h"
#include "indicators/internal/averages.h"
#include "indicators/internal/barometers.h"
#include "indicators/internal/typical.h"
#include "indicators/internal/walk.h"

#include <cmath>
#include <new>

namespace {

// Measures how far each bar's typical price lies from a running mean, in units of the running
// deviation, and smooths the result once more. ComputeBlock makes a fresh TciState for each block
// and gives it to Walk, whose bars go through Bar in order. No averages pass from one block to the
// next, so the warm-up has to let the zero start fade.
constexpr int kWarmup = 200;
const char* const kValueNames[] = {"TCI", nullptr};
constexpr ll::IndicatorFacts kFacts = {"TCI", 48, 5, 2, kValueNames};

struct TciState {
    float k1, k2;
    float e1 = 0, e2 = 0, t = 0;

    template <class B>
    OneVal Bar(const B& bar) {
        const float tp = ll::TypicalPrice(bar);
        // The mean moves first, so the deviation is taken from the updated mean. Early values are
        // huge: with k1 0.2 and a first price of 100, e1 is 20, e2 is 16 and ci is 80 / 0.24,
        // about 333.
        e1 = (1 - k1) * e1 + k1 * tp;
        const float d = std::fabs(tp - e1);
        e2 = k1 * d + (1 - k1) * e2;
        // A deviation of zero gives 0 instead of a division by zero.
        const float ci = e2 > 0 ? (tp - e1) / (0.015f * e2) : 0;
        t = k2 * ci + (1 - k2) * t;
        return {t};
    }
};

}  // namespace

TCIIndicator::TCIIndicator(IndicatorLibrary* library)
    : TwoConstants(library, kFacts, {1, 21, 10, 10, "Channel Periods"}, {1, 50, 21, 21, "Avg. Periods"}) {}

Indicator* TCIIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) TCIIndicator(library); }

int TCIIndicator::Barometer(short date, int32_t time) { return ll::SlopeBarometer(this, date, 5, time); }

int TCIIndicator::ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) {
    TciState state{ll::ExponentialAverage::Alpha(constant.value), ll::ExponentialAverage::Alpha(constant2.value)};
    ll::WalkRules rules;
    rules.warmup = kWarmup;
    return Walk(out, date, count, time, datesOut, timesOut, rules, state);
}
