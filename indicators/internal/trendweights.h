// The six situations of the trend score as rule weights of one day, and the
// halves-away-from-zero rounding of its integer form.
#pragma once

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

void TrendWeights(const TrendDay& day, int weights[kTrendSlots]);
int RoundHalfAway(float value);

}  // namespace ll
