// The trend score: six indicator situations a day as rule weights, combined
// per day and averaged over three days.
#include "indicators/internal/trendweights.h"
#include "indicators/library.h"
#include "indicators/ruleweights.h"
#include "market/classtype.h"
#include "market/ticker.h"

#include <cmath>

namespace ll {

namespace {

// 0 when s >= h, 1 when 0 < s < h, 2 when -h < s <= 0, 3 when s <= -h.
int SlopeClass(float s, float h) {
    if (s >= h) return 0;
    if (s > 0) return 1;
    if (s > -h) return 2;
    return 3;
}

int Classified(float value, float slope, float h, const int (&table)[8]) {
    return table[(value > 0 ? 0 : 4) + SlopeClass(slope, h)];
}

constexpr int kVaPct[8] = {7510, 6510, 6010, 5010, 6510, 5010, 1065, 1075};
constexpr int kObvPct[8] = {7510, 6510, 6010, 5010, 5510, 5010, 1065, 1075};
constexpr int kPVol[8] = {7510, 6510, 6010, 5010, 1070, 1060, 1070, 1080};

}  // namespace

void TrendWeights(const TrendDay& d, int w[kTrendSlots]) {
    if (d.macd1 - d.macd2 > 0)
        w[0] = d.macdSlope > 0 ? 6510 : 5510;
    else
        w[0] = d.macdSlope < 0 ? 1065 : 1055;
    w[1] = Classified(d.vaPct, d.vaPctSlope, 1, kVaPct);
    w[2] = Classified(d.dirMov, d.dirMovSlope, 1, kVaPct);
    w[3] = Classified(d.obvPct, d.obvPctSlope, 1, kObvPct);
    w[4] = kPVol[(d.pVol1 > d.pVol2 ? 0 : 4) + SlopeClass(d.pVolSlope, 0.5f)];
    w[5] = d.adxr < 18 ? (d.dirMov < 0 ? 1015 : 1510) : 0;
}

int RoundHalfAway(float value) {
    return static_cast<int>(std::trunc(value < 0 ? value - 0.5f : value + 0.5f));
}

}  // namespace ll

namespace {

enum : int { kAdxr = 7, kDirMov = 8, kMacd = 14, kObvPct = 21, kPVol = 23, kVaPct = 30 };

struct Fractions {
    float up, down;
};

Fractions DayScore(IndicatorLibrary* library, short day) {
    Indicator* macd = library->GetIndicator(kMacd);
    Indicator* vaPct = library->GetIndicator(kVaPct);
    Indicator* dirMov = library->GetIndicator(kDirMov);
    Indicator* obvPct = library->GetIndicator(kObvPct);
    Indicator* pVol = library->GetIndicator(kPVol);
    ll::TrendDay d{};
    d.macd1 = macd->GetUserValue1(day);
    d.macd2 = macd->GetUserValue2(day);
    d.macdSlope = Slope(macd, day, 5, 0);
    d.vaPct = vaPct->GetUserValue1(day);
    d.vaPctSlope = Slope(vaPct, day, 5, 0);
    d.dirMov = dirMov->GetUserValue1(day);
    d.dirMovSlope = Slope(dirMov, day, 5, 0);
    d.obvPct = obvPct->GetUserValue1(day);
    d.obvPctSlope = Slope(obvPct, day, 5, 0);
    d.pVol1 = pVol->GetUserValue1(day);
    d.pVol2 = pVol->GetUserValue2(day);
    d.pVolSlope = Slope(pVol, day, 5, 0);
    d.adxr = library->GetIndicator(kAdxr)->GetUserValue1(day);
    int weights[ll::kTrendSlots];
    ll::TrendWeights(d, weights);
    Fractions f;
    CombineRuleWeights(weights, ll::kTrendSlots, &f.up, &f.down);
    return f;
}

float ThreeDays(const Fractions& a, const Fractions& b, const Fractions& c) {
    const float up = (a.up + b.up + c.up) / 3;
    const float down = (a.down + b.down + c.down) / 3;
    return down > up ? -100 * down : 100 * up;
}

}  // namespace

void IndicatorLibrary::Trend_Score(short date, float* score, float* change) {
    *score = 0;
    *change = 0;
    if (!ticker || !(ticker->GetAttributes() & ATTR_VOLUME)) return;
    short days[4] = {date};
    for (int k = 1; k < 4; ++k) days[k] = nAgo(ticker, days[k - 1], 1);
    Fractions f[4];
    for (int k = 3; k >= 0; --k) f[k] = DayScore(this, days[k]);
    *score = ThreeDays(f[2], f[1], f[0]);
    *change = *score - ThreeDays(f[3], f[2], f[1]);
}

void IndicatorLibrary::Trend_Score(short date, int* score, int* change) {
    float s, c;
    Trend_Score(date, &s, &c);
    *score = ll::RoundHalfAway(s);
    *change = ll::RoundHalfAway(c);
}
