// The extreme of the last N values of a ring (N <= 125), kept as values come
// instead of rescanning the ring at every bar: a rescan is needed only when
// the extreme itself leaves. The result is always the extreme HighestValue
// (LowestValue) gives over the ring; while a NaN is in the ring, where the
// result depends on the ring's order, it is that scan.
#pragma once

#include "indicators/extremes.h"

#include <algorithm>

namespace ll {

template <bool kHighest>
class RunningExtreme {
public:
    static constexpr int kCapacity = 125;

    // n copies of the first value, the next one going to index 0.
    void Start(int n, float value) {
        n_ = std::clamp(n, 1, kCapacity);
        std::fill_n(ring_, n_, value);
        next_ = 0;
        nans_ = value != value ? n_ : 0;
        stale_ = false;
        best_ = value;
        bestAt_ = n_ - 1;
    }

    float Add(float value) {
        const int at = next_;
        if (++next_ == n_) next_ = 0;
        nans_ += (value != value) - (ring_[at] != ring_[at]);
        ring_[at] = value;
        if (nans_ > 0) {
            stale_ = true;
            return Scan();
        }
        if (stale_) {
            stale_ = false;
            Rescan();
        } else if (!Beyond(best_, value)) {
            best_ = value;
            bestAt_ = at;
        } else if (bestAt_ == at) {
            Rescan();
        }
        return best_;
    }

private:
    static bool Beyond(float a, float b) { return kHighest ? a > b : a < b; }
    float Scan() const { return kHighest ? HighestValue(ring_, n_) : LowestValue(ring_, n_); }
    // From the oldest entry on, so that of equal extremes the newest is kept
    // and leaves last.
    void Rescan() {
        float best = ring_[next_];
        int bestAt = next_;
        auto visit = [&](int at) {
            if (!Beyond(best, ring_[at])) {
                best = ring_[at];
                bestAt = at;
            }
        };
        for (int at = next_ + 1; at < n_; ++at) visit(at);
        for (int at = 0; at < next_; ++at) visit(at);
        best_ = best;
        bestAt_ = bestAt;
    }

    float ring_[kCapacity];
    int n_ = 1, next_ = 0, nans_ = 0, bestAt_ = 0;
    bool stale_ = false;  // best_ not kept while a NaN was in the ring
    float best_ = 0;
};

}  // namespace ll
