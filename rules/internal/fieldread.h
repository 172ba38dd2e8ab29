// Field values at the rule date for the current library's ticker.
#pragma once

#include "rules/internal/machine.h"

namespace ll::rules {

// An indicator field (id 0 or more) or a fundamental field (id -1, index the
// field number): its value, or 0 with the invalid flag without a usable
// library; a fundamental without a value reads -99999.
double ReadField(Machine& machine, int id, int index);

// The most days ReadFieldDays takes at once.
inline constexpr int kFieldDayBatch = 64;

// The bound view when ReadField reads the indicator field (id 0 or more)
// for the bound ticker; null otherwise, the flag set where ReadField sets it.
BoundView* ReadableField(Machine& machine, int id);
// The field's values, as ReadField gives them with the rule date at each
// day in turn, at days of a window of the view's ticker (trading days from
// its first data on, or a weekly window's days), at most kFieldDayBatch.
void ReadFieldDays(Machine& machine, BoundView& view, int id, int index, const short* days, int count, float* out);

}  // namespace ll::rules
