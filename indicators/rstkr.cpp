// "RS Tkr" (class id 32): compared with the ticker's relative-strength ticker.
#include "indicators/relstrength.h"

#include <new>

namespace {
const char* const kValueNames[] = {"RS Tkr", nullptr};
}

RSTkrIndicator::RSTkrIndicator(IndicatorLibrary* library)
    : RSRIndicator(library, "RS Tkr", 32, ll::Comparison::Ticker, kValueNames) {}

Indicator* RSTkrIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) RSTkrIndicator(library); }
