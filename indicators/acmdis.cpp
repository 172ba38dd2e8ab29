// "AcmDis" (class id 52): a running total of each bar's contribution.
#include "indicators/cumulative.h"
#include "indicators/internal/cumulative.h"

#include <new>

namespace {
const char* const kValueNames[] = {"AcmDis", nullptr};
constexpr ll::IndicatorFacts kFacts = {"AcmDis", 52, 3, 2, kValueNames};
}  // namespace

AccDisIndicator::AccDisIndicator(IndicatorLibrary* library) : totalIndicator(library, kFacts, ll::TotalKind::AccDis) {}

Indicator* AccDisIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) AccDisIndicator(library); }
