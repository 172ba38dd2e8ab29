// The trend score: six indicator situations a day as rule weights, combined
// per day and averaged over three days.
#include "indicators/internal/slopesums.h"
#include "indicators/internal/trendweights.h"
#include "indicators/library.h"
#include "indicators/ruleweights.h"
#include "market/classtype.h"
#include "market/ticker.h"

#include <cmath>
#include <cstring>
#include <new>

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

int RoundHalfAway(float value) { return static_cast<int>(std::trunc(value < 0 ? value - 0.5f : value + 0.5f)); }

}  // namespace ll

namespace {

enum : int { kAdxr = 7, kDirMov = 8, kMacd = 14, kObvPct = 21, kPVol = 23, kVaPct = 30 };

// The 5-bar slope of an indicator's value 1 over days found once per day.
float SlopeOver(const ll::SlopeDays<8>& days, Indicator* indicator, short day) {
    return days.whole ? days.SlopeOf(indicator) : Slope(indicator, day, 5, 0);
}

// The six indicators the score reads, made once per score.
struct Six {
    Indicator* at[ll::kTrendIndicators];

    explicit Six(IndicatorLibrary* library) {
        constexpr int kClasses[ll::kTrendIndicators] = {kMacd, kVaPct, kDirMov, kObvPct, kPVol, kAdxr};
        for (int i = 0; i < ll::kTrendIndicators; ++i) at[i] = library->GetIndicator(kClasses[i]);
    }
};

ll::TrendFractions DayScore(Ticker* ticker, const Six& six, short day) {
    Indicator* const macd = six.at[0];
    Indicator* const vaPct = six.at[1];
    Indicator* const dirMov = six.at[2];
    Indicator* const obvPct = six.at[3];
    Indicator* const pVol = six.at[4];
    Indicator* const adxr = six.at[5];
    const ll::SlopeDays<8> days(ticker, day, 5);
    ll::TrendDay d{};
    d.macd1 = macd->GetUserValue1(day);
    d.macd2 = macd->GetUserValue2(day);
    d.macdSlope = SlopeOver(days, macd, day);
    d.vaPct = vaPct->GetUserValue1(day);
    d.vaPctSlope = SlopeOver(days, vaPct, day);
    d.dirMov = dirMov->GetUserValue1(day);
    d.dirMovSlope = SlopeOver(days, dirMov, day);
    d.obvPct = obvPct->GetUserValue1(day);
    d.obvPctSlope = SlopeOver(days, obvPct, day);
    d.pVol1 = pVol->GetUserValue1(day);
    d.pVol2 = pVol->GetUserValue2(day);
    d.pVolSlope = SlopeOver(days, pVol, day);
    d.adxr = adxr->GetUserValue1(day);
    int weights[ll::kTrendSlots];
    ll::TrendWeights(d, weights);
    ll::TrendFractions f;
    CombineRuleWeights(weights, ll::kTrendSlots, &f.up, &f.down);
    return f;
}

// The constants of the six indicators the score reads, which its kept days
// were scored with.
void ReadConstants(const Six& six, int (&values)[ll::kTrendIndicators][kMaxConstants]) {
    for (int i = 0; i < ll::kTrendIndicators; ++i) {
        Constant k[kMaxConstants] = {};
        six.at[i]->GetConstant(k);
        for (int c = 0; c < kMaxConstants; ++c) values[i][c] = k[c].value;
    }
}

float ThreeDays(const ll::TrendFractions& a, const ll::TrendFractions& b, const ll::TrendFractions& c) {
    const float up = (a.up + b.up + c.up) / 3;
    const float down = (a.down + b.down + c.down) / 3;
    return down > up ? -100 * down : 100 * up;
}

}  // namespace

void IndicatorLibrary::Trend_Score(short date, float* score, float* change) {
    *score = 0;
    *change = 0;
    if (!ticker || !(ticker->GetAttributes() & ATTR_VOLUME)) return;
    // Days scored by the call before (the day before, read forward) are
    // taken as they were while the ticker and the six constants are the same.
    if (!trendDays_) trendDays_ = new (std::nothrow) ll::TrendScoreDays;
    const Six six(this);
    int constants[ll::kTrendIndicators][kMaxConstants];
    ReadConstants(six, constants);
    ll::TrendScoreDays* kept = trendDays_;
    if (kept && (kept->ticker != ticker || std::memcmp(kept->constants, constants, sizeof constants) != 0)) {
        kept->held = 0;
        kept->ticker = ticker;
        std::memcpy(kept->constants, constants, sizeof constants);
    }
    short days[4] = {date, nAgo(ticker, date, 1)};
    const bool follows = kept && kept->held == 4 && kept->day[0] == days[1];
    for (int k = 2; k < 4; ++k) days[k] = follows ? kept->day[k - 1] : nAgo(ticker, days[k - 1], 1);
    ll::TrendFractions f[4];
    for (int k = 3; k >= 0; --k) {
        const ll::TrendFractions* scored = kept ? kept->Find(days[k]) : nullptr;
        f[k] = scored ? *scored : DayScore(ticker, six, days[k]);
    }
    if (kept) kept->Keep(days, f);
    *score = ThreeDays(f[2], f[1], f[0]);
    *change = *score - ThreeDays(f[3], f[2], f[1]);
}

void IndicatorLibrary::Trend_Score(short date, int* score, int* change) {
    float s, c;
    Trend_Score(date, &s, &c);
    *score = ll::RoundHalfAway(s);
    *change = ll::RoundHalfAway(c);
}
