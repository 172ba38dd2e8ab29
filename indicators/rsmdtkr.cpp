// "RSMD Tkr" (class id 55): compared with the ticker's relative-strength ticker.
#include "indicators/relstrength.h"

#include <new>

namespace {
const char* const kValueNames[] = {"RSMD Tkr", "RSMD Tkr Fast", "RSMD Tkr Slow", nullptr};
}

RSMATkrIndicator::RSMATkrIndicator(IndicatorLibrary* library)
    : RSMAIndicator(library, "RSMD Tkr", 55, ll::Comparison::Ticker, kValueNames) {}

Indicator* RSMATkrIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) RSMATkrIndicator(library); }
