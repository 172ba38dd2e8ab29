// The rule weights of the expert rating and the trend score: a weight is
// U * 100 + D (U percent up, D percent down, the rest neutral; 0 = no rule
// fired in its slot), and the weights of a rating's slots combine into one
// pair of up and down fractions. Single precision throughout.
#pragma once

#include "indicators/indicator.h"

// up = trunc(w * 0.01) * 0.01, down = (w mod 100) * 0.01, neutral = 1 - down - up.
PELMAR32_API void SplitRuleWeight(int weight, float* up, float* down, float* neutral);
// Applies one rule's fractions to the running (up, neutral, down).
PELMAR32_API void ApplyRuleWeight(int weight, float* up, float* neutral, float* down);
// Combines the nonzero weights of `count` slots, weakest first (a slot as
// strong as slots already taken goes before them), from 0.33 up, 0.34
// neutral, 0.33 down; the neutral share is not returned.
PELMAR32_API void CombineRuleWeights(const int* slots, int count, float* up, float* down);
