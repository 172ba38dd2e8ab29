// HighestValue and LowestValue: a scan in index order, each later value
// replacing the kept one only when strictly beyond it.
#include "indicators/extremes.h"

float HighestValue(const float* values, int n) {
    float best = values[0];
    for (int k = 1; k < n; ++k)
        if (values[k] > best) best = values[k];
    return best;
}

float LowestValue(const float* values, int n) {
    float best = values[0];
    for (int k = 1; k < n; ++k)
        if (values[k] < best) best = values[k];
    return best;
}
