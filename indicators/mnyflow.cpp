// "MnyFlow" (class id 16): a running total of each bar's contribution.
#include "indicators/cumulative.h"
#include "indicators/internal/cumulative.h"

#include <new>

namespace {
const char* const kValueNames[] = {"MnyFlow", nullptr};
constexpr ll::IndicatorFacts kFacts = {"MnyFlow", 16, 3, 2, kValueNames};
}  // namespace

MnyFlowIndicator::MnyFlowIndicator(IndicatorLibrary* library)
    : totalIndicator(library, kFacts, ll::TotalKind::MnyFlow) {}

Indicator* MnyFlowIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) MnyFlowIndicator(library); }
