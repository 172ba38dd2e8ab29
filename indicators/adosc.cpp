// "AD Osc" (class id 6): the oscillator of advances less declines, warmed up over 200 bars.
#include "indicators/breadth.h"
#include "indicators/internal/breadth.h"

#include <new>

namespace {
const char* const kValueNames[] = {"AD Osc", nullptr};
constexpr ll::IndicatorFacts kFacts = {"AD Osc", 6, 5, 7, kValueNames};
}  // namespace

AdOscIndicator::AdOscIndicator(IndicatorLibrary* library)
    : breadthOscIndicator(library, kFacts, ll::BreadthInput::AdvanceDecline, {1, 59, 19, 19, "Short Term Periods"},
                          {2, 60, 39, 39, "Long Term Periods"}, 200) {}

Indicator* AdOscIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) AdOscIndicator(library); }
