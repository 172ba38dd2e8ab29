// Rule weights: decoding, applying one, and combining a rating's slots.
#include "indicators/ruleweights.h"

#include <algorithm>
#include <cmath>

namespace {

// The three fractions of a weight and the weight applied to running ones,
// inline for the combination, which applies several.
struct Fractions {
    float up, down, neutral;
};

Fractions Split(int weight) {
    Fractions f;
    // Weight 6520 gives 65.2, cut to 65, so up is 0.65; the remainder 20 makes down 0.20 and
    // leaves 0.15 neutral.
    f.up = std::trunc(static_cast<float>(weight) * 0.01f) * 0.01f;
    f.down = static_cast<float>(weight % 100) * 0.01f;
    f.neutral = 1.0f - f.down - f.up;
    return f;
}

void Apply(int weight, float& up, float& neutral, float& down) {
    const Fractions f = Split(weight);
    // Dividing by x makes the three shares sum to 1 again. From 0.33, 0.34, 0.33, weight 6520
    // gives x = 0.3315 and up of about 0.647.
    const float x = down * f.down + neutral * f.neutral + up * f.up;
    up = up * f.up / x;
    neutral = neutral / x * f.neutral;
    down = down / x * f.down;
}

int Strength(int weight) {
    const Fractions f = Split(weight);
    // Direction is ignored: 6520 and 2065 both have strength 65.
    return static_cast<int>(std::trunc(100.0f * std::max(f.up, f.down) + 0.5f));
}

}  // namespace

void SplitRuleWeight(int weight, float* up, float* down, float* neutral) {
    const Fractions f = Split(weight);
    *up = f.up;
    *down = f.down;
    *neutral = f.neutral;
}

void ApplyRuleWeight(int weight, float* up, float* neutral, float* down) { Apply(weight, *up, *neutral, *down); }

void CombineRuleWeights(const int* slots, int count, float* up, float* down) {
    constexpr int kMostSlots = 32;
    int order[kMostSlots];
    int strength[kMostSlots];
    int taken = 0;
    for (int s = 0; s < count && taken < kMostSlots; ++s) {
        // A zero weight splits into neutral 1, and applying it would wipe out both up and down.
        if (slots[s] == 0) continue;
        const int k = Strength(slots[s]);
        // Insertion keeps both arrays sorted in step. Since shares are multiplied and rescaled,
        // the order affects little beyond single-precision rounding.
        int at = 0;
        while (at < taken && strength[at] < k) ++at;
        std::copy_backward(order + at, order + taken, order + taken + 1);
        std::copy_backward(strength + at, strength + taken, strength + taken + 1);
        order[at] = slots[s];
        strength[at] = k;
        ++taken;
    }
    float u = 0.33f, n = 0.34f, d = 0.33f;
    for (int i = 0; i < taken; ++i) Apply(order[i], u, n, d);
    *up = u;
    *down = d;
}
