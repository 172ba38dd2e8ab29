// Trend-score days scored a run at a time: each of the six indicators' values
// over the run's business days read from its block storage in one pass, the
// holidays of the run looked up once, and each day's five slopes summed from
// those values, in the order and precision Slope sums them.
#include "indicators/cumulative.h"
#include "indicators/directional.h"
#include "indicators/internal/slopesums.h"
#include "indicators/internal/storeddays.h"
#include "indicators/internal/tradingback.h"
#include "indicators/internal/trenddays.h"
#include "indicators/momentum.h"
#include "indicators/moneyflow.h"
#include "indicators/volume.h"
#include "market/calendar.h"
#include "market/ticker.h"

#include <algorithm>

namespace ll {

namespace {

// The values read for each business day of a run.
enum Series : int { kMacd1, kMacd2, kVaPct, kDirMov, kObvPct, kPVol1, kPVol2, kAdxr, kSeries };

// The series whose slopes a day takes, in the order of the day's fields.
constexpr Series kSloped[] = {kMacd1, kVaPct, kDirMov, kObvPct, kPVol1};
constexpr int kSlopes = sizeof kSloped / sizeof kSloped[0];

// The library's indicators of these classes are always its built-ins.
struct Stored {
    MacdIndicator& macd;
    VaPctIndicator& vaPct;
    ObvPctIndicator& obvPct;
    PVolIndicator& pVol;
    AdxrIndicator& adxr;

    explicit Stored(Indicator* const (&six)[kTrendIndicators])
        : macd(*static_cast<MacdIndicator*>(six[0])),
          vaPct(*static_cast<VaPctIndicator*>(six[1])),
          obvPct(*static_cast<ObvPctIndicator*>(six[3])),
          pVol(*static_cast<PVolIndicator*>(six[4])),
          adxr(*static_cast<AdxrIndicator*>(six[5])) {}
};

// Whether trading days from the day on may be stepped over with the holiday
// flags rather than nAgo: daily, and from day 0 on (before it the flags and
// nAgo's weekday test part where a calendar day leaves 16 bits).
bool HolidayFlagsStep(Ticker* ticker, short from) { return from >= 0 && !ticker->isWeekly(); }

}  // namespace

unsigned TrendResets(Indicator* const (&six)[kTrendIndicators]) {
    const Stored s(six);
    return StoredDays<TwoVal>::Resets(s.macd) + StoredDays<TwoVal>::Resets(s.vaPct) +
           StoredDays<OneVal>::Resets(s.obvPct) + StoredDays<TwoVal>::Resets(s.pVol) +
           StoredDays<SixVal>::Resets(s.adxr);
}

short TrendScoreDays::DayBefore(Ticker* t, short date) const {
    const int first = t->GetFirstData();
    const int end = scratch.lo + static_cast<int>(scratch.holiday.size());
    if (HolidayFlagsStep(t, scratch.lo) && date <= end)
        for (int c = date - 1; c >= scratch.lo; --c) {
            if (c < first) return static_cast<short>(first);
            if (!scratch.holiday[c - scratch.lo]) return static_cast<short>(c);
        }
    return nAgo(t, date, 1);
}

void ScoreTrendRun(Indicator* const (&six)[kTrendIndicators], Ticker* ticker, short first, int count,
                   TrendScoreDays& kept) {
    const Stored stored(six);
    auto& [macd, vaPct, obvPct, pVol, adxr] = stored;
    const int stride = ticker->isWeekly() ? 5 : 1;
    auto dayOf = [&](int k) { return static_cast<short>(first + k * stride); };

    TrendRunScratch& scratch = kept.scratch;
    scratch.starts.resize(static_cast<size_t>(count));
    TradingDaysBack back(ticker, 4);
    scratch.starts[0] = back(first);
    const short lo = std::min(scratch.starts[0], first);
    const int span = dayOf(count - 1) - lo + 1;
    scratch.lo = lo;
    scratch.holiday.resize(static_cast<size_t>(span));
    BdayHolidayFlags(lo, span, scratch.holiday.data());
    if (!HolidayFlagsStep(ticker, lo)) {
        for (int k = 1; k < count; ++k) scratch.starts[k] = back(dayOf(k));
    } else {
        // Each later day's fourth trading day back from the holidays: the
        // oldest of the last four trading days passed, or the first data
        // when fewer lie from it on (as nAgo clamps).
        const int firstData = ticker->GetFirstData();
        short recent[4] = {};
        int seen = 0;
        for (int day = lo, k = 0; k < count; ++day) {
            if (day == dayOf(k)) {
                const short fourth = recent[seen % 4];
                if (k > 0)
                    scratch.starts[k] = seen >= 4 && fourth >= firstData ? fourth : static_cast<short>(firstData);
                ++k;
            }
            if (!scratch.holiday[day - lo]) recent[seen++ % 4] = static_cast<short>(day);
        }
    }
    scratch.values.resize(static_cast<size_t>(span) * kSeries);
    float* const v = scratch.values.data();
    auto at = [&](Series s, int offset) -> float& { return v[s * span + offset]; };

    StoredDays<TwoVal>::Read(macd, first, lo, span, [&](int k, const TwoVal& r) {
        at(kMacd1, k) = r.value1;
        at(kMacd2, k) = r.value2;
    });
    StoredDays<TwoVal>::Read(vaPct, first, lo, span, [&](int k, const TwoVal& r) { at(kVaPct, k) = r.value1; });
    // DirMov shows ADX/R's difference of the directional indicators.
    StoredDays<SixVal>::Read(adxr, first, lo, span, [&](int k, const SixVal& r) {
        at(kDirMov, k) = r.value[4];
        at(kAdxr, k) = r.value[0];
    });
    StoredDays<OneVal>::Read(obvPct, first, lo, span, [&](int k, const OneVal& r) { at(kObvPct, k) = r.value; });
    StoredDays<TwoVal>::Read(pVol, first, lo, span, [&](int k, const TwoVal& r) {
        at(kPVol1, k) = r.value1;
        at(kPVol2, k) = r.value2;
    });

    // Combinations of the table weights are the same for every ticker and
    // library, so the process keeps one memory of them.
    static CombinedTrendWeights combined;
    kept.runFirst = first;
    kept.runStride = stride;
    kept.run.resize(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        const int x = dayOf(k) - lo;
        // The five slopes share their days' positions.
        SlopePositions positions;
        float sy[kSlopes] = {}, sxy[kSlopes] = {};
        for (int y = scratch.starts[k] - lo; y <= x; y += stride) {
            if (scratch.holiday[y]) continue;
            const int m = positions.Add();
#pragma GCC unroll 5
            for (int s = 0; s < kSlopes; ++s) {
                const float value = at(kSloped[s], y);
                sy[s] += value;
                sxy[s] += m * value;
            }
        }
        auto slope = [&](int s) { return SlopeOf(positions, sy[s], sxy[s]); };
        TrendDay d;
        d.macd1 = at(kMacd1, x);
        d.macd2 = at(kMacd2, x);
        d.macdSlope = slope(0);
        d.vaPct = at(kVaPct, x);
        d.vaPctSlope = slope(1);
        d.dirMov = at(kDirMov, x);
        d.dirMovSlope = slope(2);
        d.obvPct = at(kObvPct, x);
        d.obvPctSlope = slope(3);
        d.pVol1 = at(kPVol1, x);
        d.pVol2 = at(kPVol2, x);
        d.pVolSlope = slope(4);
        d.adxr = at(kAdxr, x);
        int weights[kTrendSlots];
        const int at = TrendWeightsAt(d, weights);
        kept.run[k] = combined(at, weights);
    }
}

}  // namespace ll
