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

// CombineRuleWeights of a day's six weights, remembered: the weights take
// few distinct values from day to day, and combining them is a chain of
// divisions. Weights outside 0..65535 are combined each time.
class CombinedTrendWeights {
public:
    TrendFractions operator()(const int (&weights)[kTrendSlots]);

private:
    static constexpr int kEntryBits = 13;
    static constexpr int kEntries = 1 << kEntryBits;
    struct Entry {
        uint16_t weights[kTrendSlots];
        bool used;
        TrendFractions fractions;
    };
    Entry entries_[kEntries] = {};
    Entry last_ = {};  // the combination given last
};

PELMAR32_API int RoundHalfAway(float value);

}  // namespace ll
