// "AD Ind" (class id 4): the smoothed advances less declines.
#include "indicators/breadth.h"
#include "indicators/internal/breadth.h"

#include <new>

namespace {
// Supplies the names, the class facts and a period of 1 to 200, preset to 27; the smoothing itself
// is left to smoothedBreadthIndicator.
const char* const kValueNames[] = {"AD Ind", nullptr};
constexpr ll::IndicatorFacts kFacts = {"AD Ind", 4, 5, 2, kValueNames};
}  // namespace

AdIndIndicator::AdIndIndicator(IndicatorLibrary* library)
    : smoothedBreadthIndicator(library, kFacts, ll::BreadthInput::AdvanceDecline, {1, 200, 27, 27, "Avg. Periods"}) {}

// Gives null when memory runs out.
Indicator* AdIndIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) AdIndIndicator(library); }
