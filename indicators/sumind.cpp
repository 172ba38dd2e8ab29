// "SumInd" (class id 47): the running total of the library's AD Osc value 1.
#include "indicators/breadth.h"

#include <new>

namespace {

constexpr int kAdOscClass = 6;
const char* const kValueNames[] = {"SumInd", nullptr};
constexpr ll::IndicatorFacts kFacts = {"SumInd", 47, 3, 2, kValueNames};

float AdOscValue(IndicatorLibrary* library, short day, const tagMarketData&) {
    Indicator* osc = library->GetIndicator(kAdOscClass);
    return osc ? osc->GetUserValue1(day) : 0;
}

}  // namespace

SumIndIndicator::SumIndIndicator(IndicatorLibrary* library) : breadthTotalIndicator(library, kFacts, AdOscValue) {}

Indicator* SumIndIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) SumIndIndicator(library); }
