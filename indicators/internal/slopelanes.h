// The least-squares slopes of a walked series over its last N values, x
// counting 1 for the oldest to N for the newest, in single precision: the
// positions' sums taken once, the values' sums afresh at every bar, several
// bars side by side (each lane adds in the order a bar-by-bar sum does).
#pragma once

#include "indicators/internal/walk.h"
#include "indicators/storage.h"

#include <algorithm>
#include <cstring>

namespace ll {

// The sums of the x-positions 1..N and of their squares are whole numbers
// far below 2^24, so they are the same floats however they are summed.
struct SlopePositionSums {
    float sx = 0, sxx = 0, d = 0;
    explicit SlopePositionSums(int period) {
        for (int x = 1; x <= period; ++x) {
            sx += x;
            sxx += x * x;
        }
        d = period * sxx - sx * sx;
    }
    float Slope(int period, float sy, float sxy) const { return d == 0 ? 0 : (period * sxy - sx * sy) / d; }
};

// The most bars a daily walk passes: the largest warm-up and a block.
inline constexpr int kMostSlopeBars = 101 + kBlockBars;
// How many bars' slopes are summed side by side: four vectors of four lanes,
// so the additions of one x overlap instead of waiting on each other.
inline constexpr int kSlopeVectors = 4;
inline constexpr int kSlopeSide = 4 * kSlopeVectors;

// A daily walk's state that keeps what `Value` gives for each data bar, and
// its day (the walk passing one day, or week, per record from its start), for
// the slopes taken afterwards. Value may read other indicators
// (Value::kReadsIndicators).
template <class Value>
struct WalkedValues {
    static constexpr bool kReadsIndicators = Value::kReadsIndicators;
    Value value;
    float y[kMostSlopeBars + kSlopeSide] = {};  // a last group's lanes past the bars read zeros
    int day[kMostSlopeBars];
    int count = 0;
    int start = 0, step = 1, passed = 0;

    void Begin(Ticker* ticker, short from) {
        start = from;
        step = ticker->isWeekly() ? 5 : 1;
    }
    void Holiday(const tagPriceData&) { ++passed; }
    OneVal Bar(const tagPriceData& bar) {
        if (count < kMostSlopeBars) {
            y[count] = value(bar);
            day[count++] = start + passed * step;
        }
        ++passed;
        return {0};
    }
};

// Writes the slope of each walked bar from the block's start on into its
// slot; bars with fewer than N values up to them keep 0. As in any walk, the
// last bar before the block goes to slot 0 first, which a holiday there
// keeps.
template <class Value>
void WriteSlopes(const WalkedValues<Value>& walked, int period, short date, OneVal* out) {
    using Lanes = float __attribute__((vector_size(4 * sizeof(float))));
    const int step = walked.step;
    const SlopePositionSums positions(period);
    int i = 0;
    while (i < walked.count && walked.day[i] < date) ++i;
    i = std::max(i - 1, period - 1);
    for (; i < walked.count; i += kSlopeSide) {
        // Lane j of vector v is bar i + 4v + j: its values from that bar -
        // period + 1 on.
        Lanes sy[kSlopeVectors] = {}, sxy[kSlopeVectors] = {};
        for (int x = 1; x <= period; ++x) {
            const float* values = &walked.y[i - period + x];
#pragma GCC unroll 4
            for (int v = 0; v < kSlopeVectors; ++v) {
                Lanes y;
                std::memcpy(&y, values + 4 * v, sizeof y);
                sy[v] += y;
                sxy[v] += static_cast<float>(x) * y;
            }
        }
        const int side = std::min(kSlopeSide, walked.count - i);
        for (int j = 0; j < side; ++j)
            out[std::max(walked.day[i + j] - date, 0) / step] = {
                positions.Slope(period, sy[j / 4][j % 4], sxy[j / 4][j % 4])};
    }
}

}  // namespace ll
