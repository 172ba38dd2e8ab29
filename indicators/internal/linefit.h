// A trend line's two anchors as plain values, fitting them into a window of
// days and a price band (what FitTrendLine does to a line) and the crossing
// test, kept inline so a search that refits a line at every step works on
// registers.
#pragma once

#include <cmath>

namespace ll {

struct LineAnchors {
    short day[2];
    float price[2];
};

// 0 for coincident anchors; else whether anchor 1 is not before anchor 0.
inline bool ValidAnchors(const LineAnchors& a) {
    if (a.price[0] == a.price[1] && a.day[0] == a.day[1]) return false;
    return a.day[1] >= a.day[0];
}

// Moves an anchor along the line onto the band: up to the first day at or
// past the upper bound, down to the day of the lower bound (toward zero).
inline void ClampAnchor(LineAnchors& a, int i, float k, float b0, float upper, float lower) {
    if (k == 0) return;
    if (a.price[i] > upper) {
        a.day[i] = static_cast<short>(std::ceil((upper - b0) / k));
        a.price[i] = upper;
    } else if (a.price[i] < lower) {
        a.day[i] = static_cast<short>(std::trunc((lower - b0) / k));
        a.price[i] = lower;
    }
}

// Fits the anchors into the days [first, last] and the band [lower, upper];
// with `always`, anchor 1 moves to `last` first.
inline void FitAnchors(LineAnchors& a, short first, short last, float upper, float lower, bool always) {
    if (!ValidAnchors(a)) a.day[1] = static_cast<short>(a.day[0] + 1);
    const int dd = a.day[1] - a.day[0];
    if (dd == 0) {
        if (always) a.price[1] = a.price[1] > a.price[0] ? upper : lower;
        return;
    }
    const float k = (a.price[1] - a.price[0]) / static_cast<float>(dd);
    const float b0 = a.price[0] - k * static_cast<float>(a.day[0]);
    if (always || a.day[1] > last) {
        a.day[1] = last;
        a.price[1] = k * static_cast<float>(last) + b0;
    }
    ClampAnchor(a, 1, k, b0, upper, lower);
    if (a.day[0] < first) {
        a.day[0] = first;
        a.price[0] = k * static_cast<float>(first) + b0;
    }
    ClampAnchor(a, 0, k, b0, upper, lower);
}

// Whether the close's path from pb to pc crosses the line's from lb to lc
// (parallel paths never cross).
// Without branches, as the outcome follows the prices' noise: parallel paths
// divide by 1 instead (raising nothing the division would not).
inline bool PathsMeet(double pb, double pc, double lb, double lc) {
    const double denominator = (pc - pb) - (lc - lb);
    const bool parallel = denominator == 0;
    const double t = (lb - pb) / (parallel ? 1.0 : denominator);
    return !parallel & (t >= 0) & (t <= 1);
}

}  // namespace ll
