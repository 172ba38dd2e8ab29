// The days the trend score keeps between calls, while the ticker stays and
// none of the six indicators it reads is reset (as a change of constants
// does): the four days the last score took, and a run of days scored at once
// (to the end of the indicators' block) when the score reads forward. Kept
// by the library, emptied at every bind.
#pragma once

#include "indicators/internal/trendweights.h"

#include <cstdint>
#include <vector>

class Indicator;
class Ticker;

namespace ll {

// What scoring a run reads: the run's slope starts, the holidays and the
// indicators' values over its business days; kept to be filled again.
struct TrendRunScratch {
    std::vector<short> starts;
    short lo = 0;                  // the first day of the holiday flags
    std::vector<uint8_t> holiday;  // isBdayHoliday of the days from lo
    std::vector<float> values;
};

struct TrendScoreDays {
    // MACD, VA Pct, DirMov, OBV Pct, P-Vol and ADX/R of the library.
    Indicator* six[kTrendIndicators] = {};
    Ticker* ticker = nullptr;
    unsigned resets = 0;  // TrendResets when the days were scored
    short day[4] = {};
    TrendFractions fractions[4] = {};
    int held = 0;  // 0 after a bind, which drops the run as well
    // The run: the days runFirst + k * runStride (1, or 5 weekly), k below
    // run.size().
    short runFirst = 0;
    int runStride = 1;
    std::vector<TrendFractions> run;
    TrendRunScratch scratch;

    const TrendFractions* Find(short date) const {
        for (int k = 0; k < held; ++k)
            if (day[k] == date) return &fractions[k];
        int offset = date - runFirst;
        if (runStride != 1) {
            if (offset % 5 != 0) return nullptr;
            offset /= 5;
        }
        return offset >= 0 && static_cast<size_t>(offset) < run.size() ? &run[offset] : nullptr;
    }
    // nAgo(ticker, date, 1), from the run's holiday flags where they cover
    // the days it looks at.
    short DayBefore(Ticker* t, short date) const;
    void Keep(const short (&days)[4], const TrendFractions (&f)[4]) {
        for (int k = 0; k < 4; ++k) {
            day[k] = days[k];
            fractions[k] = f[k];
        }
        held = 4;
    }
    void Forget() {
        held = 0;
        run.clear();
        scratch.holiday.clear();
    }
};

// Scores `count` days from `first` (every business day, or every fifth for
// a weekly ticker) into the run, reading the six indicators (MACD, VA Pct,
// DirMov, OBV Pct, P-Vol, ADX/R, the library's built-ins) from their block
// storage.
// How many times the indicators of the six with stored values were reset, all
// told (DirMov's values are ADX/R's).
unsigned TrendResets(Indicator* const (&six)[kTrendIndicators]);

void ScoreTrendRun(Indicator* const (&six)[kTrendIndicators], Ticker* ticker, short first, int count,
                   TrendScoreDays& kept);

}  // namespace ll
