// "HI/LO" (class id 19): the smoothed new highs less new lows.
#include "indicators/breadth.h"
#include "indicators/internal/breadth.h"

#include <new>

namespace {
const char* const kValueNames[] = {"HI/LO", nullptr};
constexpr ll::IndicatorFacts kFacts = {"HI/LO", 19, 5, 2, kValueNames};
}  // namespace

HiLoIndicator::HiLoIndicator(IndicatorLibrary* library)
    : smoothedBreadthIndicator(library, kFacts, ll::BreadthInput::HighLow, {1, 200, 39, 39, "Avg. Periods"}) {}

Indicator* HiLoIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) HiLoIndicator(library); }
