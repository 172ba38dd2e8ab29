// "N-Vol" (class id 24): the index and its average.
#include "indicators/cumulative.h"
#include "indicators/internal/cumulative.h"

#include <new>

namespace {
// Names the two values and leaves their computation to volIndexIndicator, which TotalKind::NVol
// tells which index to build; the name list must end in nullptr.
const char* const kValueNames[] = {"N-Vol", "N-Vol ESA", nullptr};
constexpr ll::IndicatorFacts kFacts = {"N-Vol", 24, 3, 4, kValueNames};
}  // namespace

NVolIndicator::NVolIndicator(IndicatorLibrary* library) : volIndexIndicator(library, kFacts, ll::TotalKind::NVol) {}

Indicator* NVolIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) NVolIndicator(library); }
