// "AD Osc" and "Up/Down Osc.": the short average of a breadth input less its
// long average, with the user's periods and with the built-in ones. Every
// block warms up, from the first data bar's input.
#include "indicators/breadth.h"
#include "indicators/internal/averages.h"
#include "indicators/internal/barometers.h"
#include "indicators/internal/breadth.h"

#include <optional>

// Runs two pairs of exponential averages over one breadth input and stores the difference of each
// pair. ComputeBlock takes the market from BoundMarket, starts ahead of the block by warmup_, and
// lets WalkBreadth feed it record by record. The averages live only for one call, so blocks can be
// computed in any order.
breadthOscIndicator::breadthOscIndicator(IndicatorLibrary* library, const ll::IndicatorFacts& facts,
                                         ll::BreadthInput input, const Constant& shortPeriod,
                                         const Constant& longPeriod, int warmup)
    : TwoConstants(library, facts, shortPeriod, longPeriod), input_(input), warmup_(warmup) {}

int breadthOscIndicator::Barometer(short date, int32_t time) { return ll::ZeroLineBarometer(this, date, 5, time); }

int breadthOscIndicator::ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut,
                                      int32_t* timesOut) {
    // Must come first: it zeroes the output, which is what a library without a market then
    // returns.
    BlockData::ComputeBlock(out, date, count, time, datesOut, timesOut);
    Market* market = ll::BoundMarket(library);
    if (!market) return 0;
    using ll::ExponentialAverage;
    const float ksd = ExponentialAverage::Alpha(constant.defaultValue);
    const float kld = ExponentialAverage::Alpha(constant2.defaultValue);
    const float ksu = ExponentialAverage::Alpha(constant.value);
    const float klu = ExponentialAverage::Alpha(constant2.value);
    // With both periods at their defaults the two pairs would be equal, so the second is not
    // stepped and value1 copies value2.
    const bool own = constant.value != constant.defaultValue || constant2.value != constant2.defaultValue;
    // The first day past the block: date 1000 and count 10 give 1010 daily, 1050 weekly.
    const int end = date + count * (market->isWeekly() ? 5 : 1);
    const int start = ll::SkipBreadthHolidays(market, ll::WarmupStart(market, date, warmup_), end);
    std::optional<float> sd, ld, su, lu;
    TwoVal held{};
    ll::WalkBreadth(market, date, count, start, [&](const tagMarketData& r, int slot, short) {
        if (!ll::IsBreadthHoliday(r)) {
            const float x = ll::BreadthValue(input_, r);
            // The first record that is no holiday seeds all four averages, so they start level
            // with the input instead of climbing from 0.
            if (!sd) sd = ld = su = lu = x;
            sd = ll::AverageStep(*sd, ksd, x);
            ld = ll::AverageStep(*ld, kld, x);
            held.value2 = *sd - *ld;
            held.value1 = held.value2;
            if (own) {
                su = ll::AverageStep(*su, ksu, x);
                lu = ll::AverageStep(*lu, klu, x);
                held.value1 = *su - *lu;
            }
        }
        // A holiday repeats the last computed values, or 0 if there are none yet.
        out[slot] = held;
    });
    return 1;
}
