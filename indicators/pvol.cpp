// "P-Vol" (class id 23): the index and its average.
#include "indicators/cumulative.h"
#include "indicators/internal/cumulative.h"

#include <new>

namespace {
// Hands the shared volIndexIndicator base its facts, value names and total kind; no value is
// computed here, and build returns null when the allocation fails.
const char* const kValueNames[] = {"P-Vol", "P-Vol ESA", nullptr};
constexpr ll::IndicatorFacts kFacts = {"P-Vol", 23, 3, 4, kValueNames};
}  // namespace

PVolIndicator::PVolIndicator(IndicatorLibrary* library) : volIndexIndicator(library, kFacts, ll::TotalKind::PVol) {}

Indicator* PVolIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) PVolIndicator(library); }
