// "Upper TOV" (class id 42): the library's "IT ESA" scaled by a factor fitted to
// the highs of the 145 bars before the band's anchor.
#include "indicators/bands.h"
#include "indicators/internal/bands.h"

#include <new>

namespace {
constexpr ll::TovKind kKind = {"Upper TOV", 42, true, {"Upper TOV", nullptr}};
}

TOVBandUpperIndicator::TOVBandUpperIndicator(IndicatorLibrary* library) : TOVBandIndicator(library, kKind) {}

Indicator* TOVBandUpperIndicator::build(IndicatorLibrary* library) {
    return new (std::nothrow) TOVBandUpperIndicator(library);
}
