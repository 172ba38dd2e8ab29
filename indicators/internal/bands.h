// What the band classes share: each sibling's facts, and the factor k of a
// percentage band, chosen so that the upper band lies above its average even
// when the average is negative.
#pragma once

#include "indicators/indicator.h"

namespace ll {

struct BandKind {
    const char* name;
    int classId;
    Constant period;
    Constant width;  // sigma factor or percent
    int partner;     // the other Bollinger band's class id, else 0
    const char* valueNames[2];
};

struct TovKind {
    const char* name;
    int classId;
    bool upper;  // fitted to the highs, else to the lows
    const char* valueNames[2];
};

// k x 0.01 x the middle line: k is 100 + P for the upper band over a middle
// line that is not negative (negative zero included), 100 - P below it.
inline float PercentBand(float middle, int percent, bool upper) {
    const bool above = upper == (middle >= 0);
    const int k = above ? 100 + percent : 100 - percent;
    return static_cast<float>(k * 0.01 * middle);
}

}  // namespace ll
