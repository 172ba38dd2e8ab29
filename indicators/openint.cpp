// "OpenInt" (class id 46): the bar's open interest and its averages.
#include "indicators/volume.h"

#include <new>

namespace {
const char* const kValueNames[] = {"OpenInt", "OpenInt ESA", nullptr};
constexpr ll::IndicatorFacts kFacts = {"OpenInt", 46, 2, 10, kValueNames};
}  // namespace

OpenIntIndicator::OpenIntIndicator(IndicatorLibrary* library) : volumeAvgIndicator(library, kFacts, true) {}

Indicator* OpenIntIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) OpenIntIndicator(library); }
