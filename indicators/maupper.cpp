// "Upper MA" (class id 36): (100 + P) % of the N-bar simple average.
#include "indicators/bands.h"
#include "indicators/internal/bands.h"

#include <new>

namespace {
// Supplies the upper band's names and ranges and leaves the arithmetic to the shared
// MaPercentBlock. ComputeBlock passes true for its upper flag, which puts the band above the
// average; each bar's second value is the average itself.
constexpr ll::BandKind kKind = {
    "Upper MA", 36, {1, 100, 20, 20, "Avg. Periods"}, {1, 100, 10, 10, "Percent of MA"}, 0, {"Upper MA", nullptr}};
}

MaPctBandUpperIndicator::MaPctBandUpperIndicator(IndicatorLibrary* library) : BandIndicator(library, kKind) {}

Indicator* MaPctBandUpperIndicator::build(IndicatorLibrary* library) {
    return new (std::nothrow) MaPctBandUpperIndicator(library);
}

int MaPctBandUpperIndicator::ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut,
                                          int32_t* timesOut) {
    return MaPercentBlock(out, date, count, time, datesOut, timesOut, true);
}
