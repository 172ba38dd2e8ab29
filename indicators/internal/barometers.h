// The six shared barometer rules: each turns slopes and values of an
// indicator at a bar into a code 0..3 (4 only for BandBarometer without a
// ticker). The window n is 5 bars for every indicator but the Stochastic (3).
#pragma once

#include "indicators/indicator.h"

#include <cmath>

namespace ll {

// A slope reads as negative when its sign bit is set and it is not zero.
inline bool IsNegative(float x) { return std::signbit(x) && x != 0; }

int SlopeBarometer(Indicator* indicator, short date, int n, int32_t time);
int SignalBarometer(Indicator* indicator, short date, int n, int32_t time);
int ThreeLineBarometer(Indicator* indicator, short date, int n, int32_t time);
int ZeroLineBarometer(Indicator* indicator, short date, int n, int32_t time);
int ZoneBarometer(Indicator* indicator, short date, int n, int32_t time);
int BandBarometer(Indicator* indicator, short date, int n, int32_t time);

}  // namespace ll
