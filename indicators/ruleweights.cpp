// Rule weights: decoding, applying one, and combining a rating's slots.
#include "indicators/ruleweights.h"

#include <algorithm>
#include <cmath>

void SplitRuleWeight(int weight, float* up, float* down, float* neutral) {
    *up = std::trunc(static_cast<float>(weight) * 0.01f) * 0.01f;
    *down = static_cast<float>(weight % 100) * 0.01f;
    *neutral = 1.0f - *down - *up;
}

void ApplyRuleWeight(int weight, float* up, float* neutral, float* down) {
    float u, d, n;
    SplitRuleWeight(weight, &u, &d, &n);
    const float x = *down * d + *neutral * n + *up * u;
    *up = *up * u / x;
    *neutral = *neutral / x * n;
    *down = *down / x * d;
}

namespace {
int Strength(int weight) {
    float u, d, n;
    SplitRuleWeight(weight, &u, &d, &n);
    return static_cast<int>(std::trunc(100.0f * std::max(u, d) + 0.5f));
}
}  // namespace

void CombineRuleWeights(const int* slots, int count, float* up, float* down) {
    constexpr int kMostSlots = 32;
    int order[kMostSlots];
    int strength[kMostSlots];
    int taken = 0;
    for (int s = 0; s < count && taken < kMostSlots; ++s) {
        if (slots[s] == 0) continue;
        const int k = Strength(slots[s]);
        int at = 0;
        while (at < taken && strength[at] < k) ++at;
        std::copy_backward(order + at, order + taken, order + taken + 1);
        std::copy_backward(strength + at, strength + taken, strength + taken + 1);
        order[at] = slots[s];
        strength[at] = k;
        ++taken;
    }
    float u = 0.33f, n = 0.34f, d = 0.33f;
    for (int i = 0; i < taken; ++i) ApplyRuleWeight(order[i], &u, &n, &d);
    *up = u;
    *down = d;
}
