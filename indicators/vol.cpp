// "Volume" (class id 31): the bar's volume and its averages.
#include "indicators/volume.h"

#include <new>

namespace {
const char* const kValueNames[] = {"Volume", "Volume ESA", nullptr};
constexpr ll::IndicatorFacts kFacts = {"Volume", 31, 2, 10, kValueNames};
}  // namespace

VolIndicator::VolIndicator(IndicatorLibrary* library) : volumeAvgIndicator(library, kFacts, false) {}

Indicator* VolIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) VolIndicator(library); }
