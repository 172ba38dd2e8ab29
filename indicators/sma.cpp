// "ST MA" (class id 11): the simple average of the last 21 closes by default.
#include "indicators/averages.h"
#include "indicators/internal/averages.h"

#include <new>

namespace {
constexpr ll::AverageKind kKind = {"ST MA", 11, {1, 200, 21, 21, "Avg. Periods"}, {10, 11, 12}, 0, {"ST MA", nullptr}};
}

SmaIndicator::SmaIndicator(IndicatorLibrary* library) : maIndicator(library, kKind) {}

Indicator* SmaIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) SmaIndicator(library); }
