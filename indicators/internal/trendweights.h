// The six situations of the trend score as rule weights of one day, and the
// halves-away-from-zero rounding of its integer form.
#pragma once

#include "indicators/api.h"
#include "indicators/indicator.h"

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

// The days the last score took (the day and the three trading days before),
// kept by the library for the next day's score, with the ticker and the six
// indicators' constants they were scored with; emptied at every bind.
struct TrendScoreDays {
    Ticker* ticker = nullptr;
    int constants[kTrendIndicators][kMaxConstants] = {};
    short day[4] = {};
    TrendFractions fractions[4] = {};
    int held = 0;

    const TrendFractions* Find(short date) const {
        for (int k = 0; k < held; ++k)
            if (day[k] == date) return &fractions[k];
        return nullptr;
    }
    void Keep(const short (&days)[4], const TrendFractions (&f)[4]) {
        for (int k = 0; k < 4; ++k) {
            day[k] = days[k];
            fractions[k] = f[k];
        }
        held = 4;
    }
};
PELMAR32_API int RoundHalfAway(float value);

}  // namespace ll
