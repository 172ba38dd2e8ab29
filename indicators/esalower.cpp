// "Lower ESA" (class id 40): (100 - P) % of the N-bar exponential average.
#include "indicators/bands.h"
#include "indicators/internal/bands.h"

#include <new>

namespace {
// Supplies the fixed description of the lower percentage band and hands block computation to the
// base's EsaPercentBlock with upper set to false, which is what puts the band below the average.
constexpr ll::BandKind kKind = {
    "Lower ESA", 40, {1, 100, 28, 28, "Avg. Periods"}, {1, 100, 10, 10, "Percent of ESA"}, 0, {"Lower ESA", nullptr}};
}

EsaPctBandLowerIndicator::EsaPctBandLowerIndicator(IndicatorLibrary* library) : BandIndicator(library, kKind) {}

Indicator* EsaPctBandLowerIndicator::build(IndicatorLibrary* library) {
    // Yields null when memory runs out, so the result needs a test before use.
    return new (std::nothrow) EsaPctBandLowerIndicator(library);
}

int EsaPctBandLowerIndicator::ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut,
                                           int32_t* timesOut) {
    return EsaPercentBlock(out, date, count, time, datesOut, timesOut, false);
}
