// "AD Line" (class id 5): the running total of advances less declines.
#include "indicators/breadth.h"
#include "indicators/internal/breadth.h"

#include <new>

namespace {

// Hands breadthTotalIndicator a function for one day's contribution; the base class does the
// adding up.
const char* const kValueNames[] = {"AD Line", nullptr};
constexpr ll::IndicatorFacts kFacts = {"AD Line", 5, 3, 2, kValueNames};

// The library and the short go unused: a contribution depends on its own record alone, not on
// earlier bars.
float AdvancesLessDeclines(IndicatorLibrary*, short, const tagMarketData& record) {
    return ll::BreadthValue(ll::BreadthInput::AdvanceDecline, record);
}

}  // namespace

AdLineIndicator::AdLineIndicator(IndicatorLibrary* library)
    : breadthTotalIndicator(library, kFacts, AdvancesLessDeclines) {}

Indicator* AdLineIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) AdLineIndicator(library); }
