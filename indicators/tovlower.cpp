// "Lower TOV" (class id 43): the library's "IT ESA" scaled by a factor fitted to
// the lows of the 145 bars before the band's anchor.
#include "indicators/bands.h"
#include "indicators/internal/bands.h"

#include <new>

namespace {
constexpr ll::TovKind kKind = {"Lower TOV", 43, false, {"Lower TOV", nullptr}};
}

TOVBandLowerIndicator::TOVBandLowerIndicator(IndicatorLibrary* library) : TOVBandIndicator(library, kKind) {}

Indicator* TOVBandLowerIndicator::build(IndicatorLibrary* library) {
    return new (std::nothrow) TOVBandLowerIndicator(library);
}
