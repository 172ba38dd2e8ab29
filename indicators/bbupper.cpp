// "Upper BB" (class id 34): the mean of the last N closes plus F sample standard deviations.
// Its pair, "Lower BB", always has the same constants.
#include "indicators/bands.h"
#include "indicators/internal/bands.h"

#include <new>

namespace {
constexpr ll::BandKind kKind = {
    "Upper BB", 34, {1, 100, 20, 20, "Avg. Periods"}, {1, 5, 2, 2, "Sigma Factor"}, 35, {"Upper BB", nullptr}};
}

BBandUpperIndicator::BBandUpperIndicator(IndicatorLibrary* library) : BandIndicator(library, kKind) {}

Indicator* BBandUpperIndicator::build(IndicatorLibrary* library) {
    return new (std::nothrow) BBandUpperIndicator(library);
}

int BBandUpperIndicator::ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut,
                                      int32_t* timesOut) {
    return BollingerBlock(out, date, count, time, datesOut, timesOut, true);
}
