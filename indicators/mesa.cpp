// "IT ESA" (class id 2): the exponential average of a 28-bar period by default;
// its expert-rating line smooths with the fixed constant 0.0725.
#include "indicators/averages.h"
#include "indicators/internal/averages.h"

#include <new>

namespace {
constexpr ll::AverageKind kKind = {"IT ESA",     2,       {1, 100, 28, 28, "Avg. Periods"},
                                   {11, 10, 12}, 0.0725f, {"IT ESA", nullptr}};
}

MesaIndicator::MesaIndicator(IndicatorLibrary* library) : esaIndicator(library, kKind) {}

Indicator* MesaIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) MesaIndicator(library); }
