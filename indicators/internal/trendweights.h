// The six situations of the trend score as rule weights of one day, and the
// halves-away-from-zero rounding of its integer form.
#pragma once

#include "indicators/api.h"

namespace ll {

inline constexpr int kTrendSlots = 6;

// What the trend score reads of one day: values 1 and 2 and the 5-bar slopes.
struct TrendDay {
    float macd1, macd2, macdSlope;
    float vaPct, vaPctSlope;
    float dirMov, dirMovSlope;
    float obvPct, obvPctSlope;
    float pVol1, pVol2, pVolSlope;
    float adxr;
};

PELMAR32_API void TrendWeights(const TrendDay& day, int weights[kTrendSlots]);
PELMAR32_API int RoundHalfAway(float value);

}  // namespace ll
