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

int Classified(float value, float slope, float h, const int (&table)[8]) {
    return table[4 * !(value > 0) + SlopeClass(slope, h)];
}

constexpr int kVaPct[8] = {7510, 6510, 6010, 5010, 6510, 5010, 1065, 1075};
constexpr int kObvPct[8] = {7510, 6510, 6010, 5010, 5510, 5010, 1065, 1075};
constexpr int kPVol[8] = {7510, 6510, 6010, 5010, 1070, 1060, 1070, 1080};

}  // namespace

void TrendWeights(const TrendDay& d, int w[kTrendSlots]) {
    constexpr int kMacd[4] = {6510, 5510, 1055, 1065};
    const bool rising = d.macd1 - d.macd2 > 0;
    w[0] = kMacd[rising ? !(d.macdSlope > 0) : 2 + (d.macdSlope < 0)];
    w[1] = Classified(d.vaPct, d.vaPctSlope, 1, kVaPct);
    w[2] = Classified(d.dirMov, d.dirMovSlope, 1, kVaPct);
    w[3] = Classified(d.obvPct, d.obvPctSlope, 1, kObvPct);
    w[4] = kPVol[(d.pVol1 > d.pVol2 ? 0 : 4) + SlopeClass(d.pVolSlope, 0.5f)];
    constexpr int kAdxr[4] = {0, 0, 1510, 1015};
    w[5] = kAdxr[2 * (d.adxr < 18) + (d.dirMov < 0)];
}

TrendFractions CombinedTrendWeights::operator()(const int (&weights)[kTrendSlots]) {
    TrendFractions f;
    uint16_t key[kTrendSlots];
    uint32_t h = 0;
    for (int i = 0; i < kTrendSlots; ++i) {
        if (weights[i] < 0 || weights[i] > UINT16_MAX) {
            CombineRuleWeights(weights, kTrendSlots, &f.up, &f.down);
            return f;
        }
        key[i] = static_cast<uint16_t>(weights[i]);
        h = (h ^ key[i]) * 0x9E3779B1u;
    }
    auto holds = [&](const Entry& e) { return e.used && std::equal(key, key + kTrendSlots, e.weights); };
    // Days in a row often combine the same weights.
    if (holds(last_)) return last_.fractions;
    // Two places a combination may be in, the one used last first.
    Entry* pair = &entries_[(h >> (32 - kEntryBits)) & ~1u];
    if (!holds(pair[0])) {
        if (!holds(pair[1])) {
            std::copy(key, key + kTrendSlots, pair[1].weights);
            CombineRuleWeights(weights, kTrendSlots, &pair[1].fractions.up, &pair[1].fractions.down);
            pair[1].used = true;
        }
        std::swap(pair[0], pair[1]);
    }
    last_ = pair[0];
    return last_.fractions;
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
