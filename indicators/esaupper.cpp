// "Upper ESA" (class id 39): (100 + P) % of the N-bar exponential average.
#include "indicators/bands.h"
#include "indicators/internal/bands.h"

#include <new>

namespace {
// Supplies the fixed description of the upper percentage band and hands block computation to the
// base's EsaPercentBlock with upper set to true, which is what puts the band above the average.
constexpr ll::BandKind kKind = {
    "Upper ESA", 39, {1, 100, 28, 28, "Avg. Periods"}, {1, 100, 10, 10, "Percent of ESA"}, 0, {"Upper ESA", nullptr}};
}

EsaPctBandUpperIndicator::EsaPctBandUpperIndicator(IndicatorLibrary* library) : BandIndicator(library, kKind) {}

// Yields null when memory runs out, so the result needs a test before use.
Indicator* EsaPctBandUpperIndicator::build(IndicatorLibrary* library) {
    return new (std::nothrow) EsaPctBandUpperIndicator(library);
}

int EsaPctBandUpperIndicator::ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut,
                                           int32_t* timesOut) {
    return EsaPercentBlock(out, date, count, time, datesOut, timesOut, true);
}
