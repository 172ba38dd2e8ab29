// "Low" (class id 10): the lowest low of the last N bars.
#include "indicators/extremes.h"

#include <new>

namespace {
// Reports the lowest low by passing false to the extreme helpers that do the work for both the
// barometer and the data blocks.
const char* const kValueNames[] = {"Lowest Low", nullptr};
}

LoLoIndicator::LoLoIndicator(IndicatorLibrary* library) : hiloIndicator(library, "Low") {}

Indicator* LoLoIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) LoLoIndicator(library); }

int LoLoIndicator::isA() { return 10; }

int LoLoIndicator::Barometer(short date, int32_t time) { return ExtremeBarometer(date, time, false); }

const char* const* LoLoIndicator::GetValueNames() { return kValueNames; }

// The flag must agree with the one in Barometer, or the rating would follow the other extreme.
int LoLoIndicator::ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) {
    return ExtremeBlock(out, date, count, time, datesOut, timesOut, false);
}
