// "OBV" (class id 20): a running total of each bar's contribution.
#include "indicators/cumulative.h"
#include "indicators/internal/cumulative.h"

#include <new>

namespace {
const char* const kValueNames[] = {"OBV", nullptr};
constexpr ll::IndicatorFacts kFacts = {"OBV", 20, 3, 2, kValueNames};
}  // namespace

ObvIndicator::ObvIndicator(IndicatorLibrary* library) : totalIndicator(library, kFacts, ll::TotalKind::Obv) {}

Indicator* ObvIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) ObvIndicator(library); }
