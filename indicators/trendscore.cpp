// The trend score: six indicator situations a day as rule weights, combined
// per day and averaged over three days.
#include "indicators/internal/blocks.h"
#include "indicators/internal/trenddays.h"
#include "indicators/internal/trendweights.h"
#include "indicators/library.h"
#include "indicators/ruleweights.h"
#include "indicators/storage.h"
#include "market/classtype.h"
#include "market/ticker.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>

namespace ll {

namespace {

// 0 when s >= h, 1 when 0 < s < h, 2 when -h < s <= 0, 3 when s <= -h (and
// NaN), counted without branches: the signs of a day's values change often.
int SlopeClass(float s, float h) { return !(s >= h) + !(s > 0) + !(s > -h); }

// A slot's weights by situation, and the place of each among the slot's
// distinct weights.
struct SlotTable {
    int weight[8];
    uint8_t place[8];
    int places;
};
constexpr SlotTable kMacd = {{6510, 5510, 1055, 1065}, {0, 1, 2, 3}, 4};
constexpr SlotTable kVaPct = {{7510, 6510, 6010, 5010, 6510, 5010, 1065, 1075}, {0, 1, 2, 3, 1, 3, 4, 5}, 6};
constexpr SlotTable kObvPct = {{7510, 6510, 6010, 5010, 5510, 5010, 1065, 1075}, {0, 1, 2, 3, 4, 3, 5, 6}, 7};
constexpr SlotTable kPVol = {{7510, 6510, 6010, 5010, 1070, 1060, 1070, 1080}, {0, 1, 2, 3, 4, 5, 4, 6}, 7};
constexpr SlotTable kAdxr = {{0, 0, 1510, 1015}, {0, 0, 1, 2}, 3};
constexpr const SlotTable* kSlotTables[kTrendSlots] = {&kMacd, &kVaPct, &kVaPct, &kObvPct, &kPVol, &kAdxr};

constexpr int CombinationCount() {
    int n = 1;
    for (const SlotTable* t : kSlotTables) n *= t->places;
    return n;
}
static_assert(CombinationCount() == kTrendCombinations);

// Each slot's situation: the MACD's direction and slope sign; the value's
// side and the slope's class; the ADX/R level and the DirMov sign.
void Situations(const TrendDay& d, int s[kTrendSlots]) {
    const bool rising = d.macd1 - d.macd2 > 0;
    s[0] = rising ? !(d.macdSlope > 0) : 2 + (d.macdSlope < 0);
    s[1] = 4 * !(d.vaPct > 0) + SlopeClass(d.vaPctSlope, 1);
    s[2] = 4 * !(d.dirMov > 0) + SlopeClass(d.dirMovSlope, 1);
    s[3] = 4 * !(d.obvPct > 0) + SlopeClass(d.obvPctSlope, 1);
    s[4] = 4 * !(d.pVol1 > d.pVol2) + SlopeClass(d.pVolSlope, 0.5f);
    s[5] = 2 * (d.adxr < 18) + (d.dirMov < 0);
}

}  // namespace

int TrendWeightsAt(const TrendDay& d, int w[kTrendSlots]) {
    int s[kTrendSlots];
    Situations(d, s);
    int at = 0;
    for (int i = 0; i < kTrendSlots; ++i) {
        const SlotTable& t = *kSlotTables[i];
        w[i] = t.weight[s[i]];
        at = at * t.places + t.place[s[i]];
    }
    return at;
}

void TrendWeights(const TrendDay& d, int w[kTrendSlots]) { TrendWeightsAt(d, w); }

TrendFractions CombinedTrendWeights::operator()(int at, const int (&weights)[kTrendSlots]) {
    uint64_t& known = known_[at / 64];
    const uint64_t bit = uint64_t{1} << (at % 64);
    if (!(known & bit)) {
        CombineRuleWeights(weights, kTrendSlots, &fractions_[at].up, &fractions_[at].down);
        known |= bit;
    }
    return fractions_[at];
}

// The conversion cuts toward zero, as trunc does.
int RoundHalfAway(float value) { return static_cast<int>(value < 0 ? value - 0.5f : value + 0.5f); }

}  // namespace ll

namespace {

enum : int { kAdxr = 7, kDirMov = 8, kMacd = 14, kObvPct = 21, kPVol = 23, kVaPct = 30 };

// The six indicators the score reads, found once: a built-in indicator,
// once made, stays for the library's life.
void FindSix(IndicatorLibrary* library, ll::TrendScoreDays& kept) {
    if (kept.six[0]) return;
    constexpr int kClasses[ll::kTrendIndicators] = {kMacd, kVaPct, kDirMov, kObvPct, kPVol, kAdxr};
    for (int i = 0; i < ll::kTrendIndicators; ++i) kept.six[i] = library->GetIndicator(kClasses[i]);
}

float ThreeDays(const ll::TrendFractions& a, const ll::TrendFractions& b, const ll::TrendFractions& c) {
    const float up = (a.up + b.up + c.up) / 3;
    const float down = (a.down + b.down + c.down) / 3;
    return down > up ? -100 * down : 100 * up;
}

// The last day of a run scored from the day on: the end of the indicators'
// block holding it, at most the ticker's last data (the day itself when
// later, or before the first data).
short RunEnd(Ticker* ticker, short day) {
    const ll::BlockPlace place = ll::LocateBlock(ticker, day);
    if (!place.found) return day;
    const int span = place.weekly ? 5 * kBlockBars : kBlockBars;
    const int end = std::min({place.firstDay + span - 1, SHRT_MAX, std::max<int>(day, ticker->GetLastData())});
    return static_cast<short>(end);
}

}  // namespace

void IndicatorLibrary::Trend_Score(short date, float* score, float* change) {
    *score = 0;
    *change = 0;
    if (!ticker || !(ticker->GetAttributes() & ATTR_VOLUME)) return;
    if (!trendDays_) trendDays_ = new (std::nothrow) ll::TrendScoreDays;
    std::unique_ptr<ll::TrendScoreDays> unkept(trendDays_ ? nullptr : new (std::nothrow) ll::TrendScoreDays);
    if (!trendDays_ && !unkept) return;
    ll::TrendScoreDays& kept = trendDays_ ? *trendDays_ : *unkept;
    FindSix(this, kept);
    // Days scored before are taken as they were while the ticker stays and
    // none of the six was reset.
    const unsigned resets = ll::TrendResets(kept.six);
    if (kept.held == 0 || kept.ticker != ticker || kept.resets != resets) {
        kept.Forget();
        kept.ticker = ticker;
        kept.resets = resets;
    }
    short days[4] = {date, kept.DayBefore(ticker, date)};
    // Read forward, the call before took the day before.
    const bool follows = kept.held == 4 && kept.day[0] == days[1];
    for (int k = 2; k < 4; ++k) days[k] = follows ? kept.day[k - 1] : nAgo(ticker, days[k - 1], 1);
    ll::TrendFractions f[4];
    bool scored[4];
    for (int k = 0; k < 4; ++k) {
        const ll::TrendFractions* found = kept.Find(days[k]);
        scored[k] = found != nullptr;
        if (found) f[k] = *found;
    }
    if (follows && !scored[0]) {
        // The days ahead to the end of the block are scored with this one.
        const int stride = ticker->isWeekly() ? 5 : 1;
        ll::ScoreTrendRun(kept.six, ticker, date, (RunEnd(ticker, date) - date) / stride + 1, kept);
        f[0] = kept.run[0];
        scored[0] = true;
    }
    for (int k = 3; k >= 0; --k)
        if (!scored[k]) {
            ll::ScoreTrendRun(kept.six, ticker, days[k], 1, kept);
            f[k] = kept.run[0];
        }
    kept.Keep(days, f);
    *score = ThreeDays(f[2], f[1], f[0]);
    *change = *score - ThreeDays(f[3], f[2], f[1]);
}
void IndicatorLibrary::Trend_Score(short date, int* score, int* change) {
    float s, c;
    Trend_Score(date, &s, &c);
    *score = ll::RoundHalfAway(s);
    *change = ll::RoundHalfAway(c);
}
