// The six situations of the trend score as rule weights of one day, their
// combination, and the halves-away-from-zero rounding of its integer form.
#pragma once

#include "indicators/api.h"
#include "indicators/indicator.h"

#include <cstdint>

class Ticker;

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

// The up and down fractions of one day's combined weights.
struct TrendFractions {
    float up, down;
};

// How many indicators the score reads.
inline constexpr int kTrendIndicators = 6;

// Each slot's weight is one of a few, so the day's combination is one of
// these; TrendWeightsAt gives the weights and the combination's place.
inline constexpr int kTrendCombinations = 4 * 6 * 6 * 7 * 7 * 3;
int TrendWeightsAt(const TrendDay& day, int weights[kTrendSlots]);

// CombineRuleWeights of a day's six weights, remembered by the place of
// their combination: combining them is a chain of divisions.
class CombinedTrendWeights {
public:
    TrendFractions operator()(int at, const int (&weights)[kTrendSlots]);

private:
    TrendFractions fractions_[kTrendCombinations];
    uint64_t known_[(kTrendCombinations + 63) / 64] = {};
};

PELMAR32_API int RoundHalfAway(float value);

}  // namespace ll
