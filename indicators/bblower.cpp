// "Lower BB" (class id 35): the mean of the last N closes less F sample standard deviations.
// Its pair, "Upper BB", always has the same constants.
#include "indicators/bands.h"
#include "indicators/internal/bands.h"

#include <new>

namespace {
constexpr ll::BandKind kKind = {
    "Lower BB", 35, {1, 100, 20, 20, "Avg. Periods"}, {1, 5, 2, 2, "Sigma Factor"}, 34, {"Lower BB", nullptr}};
}

BBandLowerIndicator::BBandLowerIndicator(IndicatorLibrary* library) : BandIndicator(library, kKind) {}

Indicator* BBandLowerIndicator::build(IndicatorLibrary* library) {
    return new (std::nothrow) BBandLowerIndicator(library);
}

int BBandLowerIndicator::ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut,
                                      int32_t* timesOut) {
    return BollingerBlock(out, date, count, time, datesOut, timesOut, false);
}
