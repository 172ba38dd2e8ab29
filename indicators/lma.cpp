// "LT MA" (class id 13): the simple average of the last 100 closes by default.
#include "indicators/averages.h"
#include "indicators/internal/averages.h"

#include <new>

namespace {
constexpr ll::AverageKind kKind = {"LT MA",      13, {1, 200, 100, 100, "Avg. Periods"},
                                   {12, 11, 10}, 0,  {"LT MA", nullptr}};
}

LmaIndicator::LmaIndicator(IndicatorLibrary* library) : maIndicator(library, kKind) {}

Indicator* LmaIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) LmaIndicator(library); }
