// "ST ESA" (class id 1): the exponential average of a 10-bar period by default;
// its expert-rating line smooths with the fixed constant 0.18.
#include "indicators/averages.h"
#include "indicators/internal/averages.h"

#include <new>

namespace {
constexpr ll::AverageKind kKind = {"ST ESA",     1,     {1, 100, 10, 10, "Avg. Periods"},
                                   {10, 11, 12}, 0.18f, {"ST ESA", nullptr}};
}

SesaIndicator::SesaIndicator(IndicatorLibrary* library) : esaIndicator(library, kKind) {}

Indicator* SesaIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) SesaIndicator(library); }
