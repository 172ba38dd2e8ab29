// "RS Indx" (class id 33): compared with the ticker's relative-strength market.
#include "indicators/relstrength.h"

#include <new>

namespace {
const char* const kValueNames[] = {"RS Indx", nullptr};
}

RSIndxIndicator::RSIndxIndicator(IndicatorLibrary* library)
    : RSRIndicator(library, "RS Indx", 33, ll::Comparison::Market, kValueNames) {}

Indicator* RSIndxIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) RSIndxIndicator(library); }
