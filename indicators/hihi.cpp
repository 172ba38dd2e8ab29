// "High" (class id 9): the highest high of the last N bars.
#include "indicators/extremes.h"

#include <new>

namespace {
// Supplies the name, class id and value label of the high side, and passes highs as true to the
// base for both the block and the barometer.
const char* const kValueNames[] = {"Highest High", nullptr};
}

HiHiIndicator::HiHiIndicator(IndicatorLibrary* library) : hiloIndicator(library, "High") {}

// Yields null when memory runs out, so test the result.
Indicator* HiHiIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) HiHiIndicator(library); }

int HiHiIndicator::isA() { return 9; }

int HiHiIndicator::Barometer(short date, int32_t time) { return ExtremeBarometer(date, time, true); }

const char* const* HiHiIndicator::GetValueNames() { return kValueNames; }

int HiHiIndicator::ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) {
    return ExtremeBlock(out, date, count, time, datesOut, timesOut, true);
}
