// "TRIN" (class id 28): the arms index, (advances / declines) over (up volume
// / down volume) x 100, averaged from 100. A bar without declines or without
// up or down volume adds the average itself. Every block warms up over 200
// bars; holidays read 0.
#include "indicators/breadth.h"
#include "indicators/internal/averages.h"
#include "indicators/internal/barometers.h"
#include "indicators/internal/breadth.h"

#include <new>

namespace {

constexpr int kWarmup = 200;
const char* const kValueNames[] = {"TRIN", nullptr};
constexpr ll::IndicatorFacts kFacts = {"TRIN", 28, 5, 9, kValueNames};

}  // namespace

TrinIndicator::TrinIndicator(IndicatorLibrary* library) : WithLines(library, kFacts, 120, 75) {
    constant = {1, 60, 10, 10, "Periods"};
}

Indicator* TrinIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) TrinIndicator(library); }

// 0 at or above 110, 3 at or below 85; between them the slope's direction.
int TrinIndicator::Barometer(short date, int32_t) {
    const float v = GetUserValue1(date);
    if (v >= 110) return 0;
    if (v <= 85) return 3;
    return ll::IsNegative(Slope(this, date, 5, 0)) ? 1 : 2;
}

int TrinIndicator::ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) {
    BlockData::ComputeBlock(out, date, count, time, datesOut, timesOut);
    Market* market = ll::BoundMarket(library);
    if (!market) return 0;
    const float k = ll::ExponentialAverage::Alpha(constant.value);
    float average = 100;
    ll::WalkBreadth(market, date, count, ll::WarmupStart(market, date, kWarmup),
                    [&](const tagMarketData& r, int slot, short) {
                        if (ll::IsBreadthHoliday(r)) return;
                        const float up = r.upVolume * 0.001f, down = r.downVolume * 0.001f;
                        float raw = average;
                        if (r.declines > 0 && up > 0 && down > 0)
                            raw = static_cast<float>(r.advances) / r.declines / (up / down) * 100;
                        average = ll::AverageStep(average, k, raw);
                        out[slot] = {average};
                    });
    return 1;
}
