// What the average families share: the facts of each sibling class, the
// running simple average over a ring (also the middle line of the MA bands)
// and the names built from a period.
#pragma once

#include "indicators/indicator.h"
#include "indicators/storage.h"

namespace ll {

struct AverageKind {
    const char* name;  // display name
    int classId;
    Constant period;
    int penColours[3];          // system colours of pens 1, 2, 3
    float smoothing;            // exponential averages: the fixed constant
    const char* valueNames[2];  // the display name, then null
};

// The average of the last N prices (N <= 200), over a growing window until N
// bars were seen; one addition and one subtraction a bar, in single precision.
class RunningAverage {
public:
    explicit RunningAverage(int period) : n_(period) {}
    float Add(float price) {
        ring_[write_] = price;
        sum_ = sum_ - ring_[read_] + price;
        const float average = sum_ / count_;
        if (++write_ > n_) write_ = 0;
        if (count_ < n_)
            ++count_;
        else if (++read_ > n_)
            read_ = 0;
        return average;
    }

private:
    float ring_[201] = {};
    int n_;
    int write_ = 1, read_ = 0, count_ = 1;
    float sum_ = 0;
};

// An exponential average: e = a * price + (1 - a) * e, or the price itself
// when 1 - a is 0, in single precision.
class ExponentialAverage {
public:
    explicit ExponentialAverage(float alpha) : a_(alpha), b_(1 - alpha) {}
    // The smoothing of a period: 2 / (N + 1), rounded once to a float.
    static float Alpha(int period) { return static_cast<float>(2.0 / (period + 1)); }
    void Set(float value) { e_ = value; }
    float Value() const { return e_; }
    template <class Price>
    float Add(Price price) {
        e_ = b_ == 0 ? static_cast<float>(price) : static_cast<float>(a_ * price + b_ * e_);
        return e_;
    }

private:
    float a_;
    float b_;  // 1 - a, rounded once as each bar's arithmetic rounds it
    float e_ = 0;
};

// Two exponential averages of a bar quantity (a walk's state): the user's
// line and the expert-rating line, one line while the period is the built-in
// one; seeded with the first data bar's quantity unless continued from a
// block's last entry. The quantity keeps its type (a real-time price is a
// double) into the averages' arithmetic.
template <class Quantity>
struct TwoLineAverages {
    Quantity quantity;
    ExponentialAverage user, fixed;
    bool sameLine;
    bool seeded = false;
    TwoVal carried{};

    void Continue(const TwoVal& last) {
        user.Set(last.value1);
        fixed.Set(last.value2);
        seeded = true;
        carried = last;
    }
    template <class B>
    void Seed(const B& bar) {
        if (seeded) return;
        user.Set(static_cast<float>(quantity(bar)));
        fixed.Set(static_cast<float>(quantity(bar)));
    }
    template <class B>
    TwoVal Bar(const B& bar) {
        const auto x = quantity(bar);
        const float e0 = fixed.Add(x);
        const float e1 = sameLine ? e0 : user.Add(x);
        return {e1, e0};
    }
};

// "%d%c %s": the period, 'p' in a real-time library, else 'w' for a weekly
// ticker and 'd' otherwise, and the name, into a buffer of the caller's.
const char* PeriodName(char (&buffer)[64], IndicatorLibrary* library, int period, const char* name);

}  // namespace ll
