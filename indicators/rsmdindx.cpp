// "RSMD Indx" (class id 56): compared with the ticker's relative-strength market.
#include "indicators/relstrength.h"

#include <new>

namespace {
const char* const kValueNames[] = {"RSMD Indx", "RSMD Indx Fast", "RSMD Indx Slow", nullptr};
}

RSMAIndxIndicator::RSMAIndxIndicator(IndicatorLibrary* library)
    : RSMAIndicator(library, "RSMD Indx", 56, ll::Comparison::Market, kValueNames) {}

Indicator* RSMAIndxIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) RSMAIndxIndicator(library); }
