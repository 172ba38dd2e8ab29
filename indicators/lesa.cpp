// "LT ESA" (class id 3): the exponential average of a 49-bar period by default;
// its expert-rating line smooths with the fixed constant 0.04.
#include "indicators/averages.h"
#include "indicators/internal/averages.h"

#include <new>

namespace {
constexpr ll::AverageKind kKind = {"LT ESA",     3,     {1, 100, 49, 49, "Avg. Periods"},
                                   {12, 11, 10}, 0.04f, {"LT ESA", nullptr}};
}

LesaIndicator::LesaIndicator(IndicatorLibrary* library) : esaIndicator(library, kKind) {}

Indicator* LesaIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) LesaIndicator(library); }
