// "IT MA" (class id 12): the simple average of the last 50 closes by default.
#include "indicators/averages.h"
#include "indicators/internal/averages.h"

#include <new>

namespace {
constexpr ll::AverageKind kKind = {"IT MA", 12, {1, 200, 50, 50, "Avg. Periods"}, {11, 10, 12}, 0, {"IT MA", nullptr}};
}

MmaIndicator::MmaIndicator(IndicatorLibrary* library) : maIndicator(library, kKind) {}

Indicator* MmaIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) MmaIndicator(library); }
