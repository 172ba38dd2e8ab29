// "Lower MA" (class id 37): (100 - P) % of the N-bar simple average.
#include "indicators/bands.h"
#include "indicators/internal/bands.h"

#include <new>

namespace {
// Supplies the lower band's names and ranges and leaves the arithmetic to the shared
// MaPercentBlock. ComputeBlock passes false for its upper flag, which puts the band below the
// average; each bar's second value is the average itself.
constexpr ll::BandKind kKind = {
    "Lower MA", 37, {1, 100, 20, 20, "Avg. Periods"}, {1, 100, 10, 10, "Percent of MA"}, 0, {"Lower MA", nullptr}};
}

MaPctBandLowerIndicator::MaPctBandLowerIndicator(IndicatorLibrary* library) : BandIndicator(library, kKind) {}

Indicator* MaPctBandLowerIndicator::build(IndicatorLibrary* library) {
    return new (std::nothrow) MaPctBandLowerIndicator(library);
}

int MaPctBandLowerIndicator::ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut,
                                          int32_t* timesOut) {
    return MaPercentBlock(out, date, count, time, datesOut, timesOut, false);
}
