// "RS Tkr" and "RS Indx": the exponential average of the relative price,
// from 0 at the start of a 200-bar warm-up (not before the first common day).
#include "indicators/internal/averages.h"
#include "indicators/internal/relprice.h"
#include "indicators/relstrength.h"

#include <algorithm>

namespace {
// Smooths the relative price into one average per day. ComputeBlock opens the comparison through
// WithComparison and reruns the average from the warm-up start for each block, so nothing carries
// over between blocks.
constexpr int kWarmup = 200;
}

RSRIndicator::RSRIndicator(IndicatorLibrary* library, const char* name, int classId, ll::Comparison comparison,
                           const char* const* valueNames)
    : relStrengthIndicator(library, name, classId, 2, comparison, valueNames) {
    constant = {1, 100, 3, 3, "Avg. Periods"};
}

int RSRIndicator::ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) {
    BlockData::ComputeBlock(out, date, count, time, datesOut, timesOut);
    Ticker* ticker = library->GetTicker();
    const char* symbol = Symbol();
    if (!ticker || !*symbol) return 0;
    const float a = ll::ExponentialAverage::Alpha(constant.value);
    return ll::WithComparison(ticker, symbol, [&](const ll::RelativePrice& r) {
        const int start = std::max<int>(date - kWarmup * r.step, r.first);
        if (date < start) return 0;
        // Starting from 0 makes values near the first common day read low: a steady price of 100
        // gives 100 * (1 - (1 - a)^k) after k bars.
        float e = 0;
        for (int v = start; v < date + count * r.step; v += r.step) {
            const short day = static_cast<short>(v);
            // On a holiday e is unchanged but still written below, so the slot repeats the
            // previous average.
            if (!r.IsHoliday(day)) e = a * r.At(day) + (1 - a) * e;
            out[v < date ? 0 : (v - date) / r.step] = {e};
        }
        return 1;
    });
}
