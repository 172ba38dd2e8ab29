// "AD Ind" and "HI/LO": exponential averages of a breadth input. A block
// continues the averages of a held block before it; otherwise it warms up
// over 200 bars from the first data bar's input.
#include "indicators/breadth.h"
#include "indicators/internal/averages.h"
#include "indicators/internal/barometers.h"
#include "indicators/internal/breadth.h"

#include <optional>

namespace {
constexpr int kWarmup = 200;
}

smoothedBreadthIndicator::smoothedBreadthIndicator(IndicatorLibrary* library, const ll::IndicatorFacts& facts,
                                                   ll::BreadthInput input, const Constant& period)
    : Described(library, facts), input_(input) {
    constant = period;
}

int smoothedBreadthIndicator::Barometer(short date, int32_t time) { return ll::SlopeBarometer(this, date, 5, time); }

int smoothedBreadthIndicator::ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut,
                                           int32_t* timesOut) {
    BlockData::ComputeBlock(out, date, count, time, datesOut, timesOut);
    Market* market = ll::BoundMarket(library);
    if (!market) return 0;
    // Two averages run side by side over the same input: ku follows the user's period, kd the
    // built-in one.
    const float ku = ll::ExponentialAverage::Alpha(constant.value);
    const float kd = ll::ExponentialAverage::Alpha(constant.defaultValue);
    const bool sameLine = constant.value == constant.defaultValue;
    // A weekly market keeps one record per five business days, so 240 records reach 1200 days past
    // the date, against 240 for a daily one.
    const int end = date + count * (market->isWeekly() ? 5 : 1);
    std::optional<TwoVal> pair;  // (user, built-in) averages once seeded
    int start = date;
    // The held entry carries both averages, so the walk resumes at the date itself. Without one,
    // the start moves back for the warm-up and pair stays empty until a data bar seeds it.
    if (const TwoVal* last = ContinueFrom(date))
        pair = *last;
    else
        start = ll::SkipBreadthHolidays(market, ll::WarmupStart(market, date, kWarmup), end);
    // Stays at zeros until the first data bar, so leading holidays store 0.
    TwoVal held = pair.value_or(TwoVal{});
    ll::WalkBreadth(market, date, count, start, [&](const tagMarketData& r, int slot, short) {
        if (!ll::IsBreadthHoliday(r)) {
            const float x = ll::BreadthValue(input_, r);
            if (!pair) pair = TwoVal{x, x};
            pair->value2 = ll::AverageStep(pair->value2, kd, x);
            // Equal periods give equal averages, so the second step is skipped.
            pair->value1 = sameLine ? pair->value2 : ll::AverageStep(pair->value1, ku, x);
            held = *pair;
        }
        // A holiday repeats the last average and leaves pair untouched.
        out[slot] = held;
    });
    return 1;
}
