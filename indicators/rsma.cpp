// "RSMD Tkr" and "RSMD Indx": the relative price, the difference of its
// short and long exponential averages and that difference's signal line, all
// starting from 100 at a 200-bar warm-up (not before the first common day).
#include "indicators/internal/averages.h"
#include "indicators/internal/relprice.h"
#include "indicators/relstrength.h"

#include <algorithm>

namespace {
// Derives three related series from one relative price. ComputeBlock looks up the symbol, opens
// the comparison through WithComparison and runs the averages forward from the warm-up start. The
// running averages are locals, so no block relies on an earlier one.
constexpr int kWarmup = 200;
}

RSMAIndicator::RSMAIndicator(IndicatorLibrary* library, const char* name, int classId, ll::Comparison comparison,
                             const char* const* valueNames)
    : relStrengthIndicator(library, name, classId, 15, comparison, valueNames),
      constant2{1, 99, 25, 25, "Long MA"},
      constant3{1, 99, 9, 9, "Sig. Line MA"} {
    constant = {1, 99, 12, 12, "Short MA"};
}

int RSMAIndicator::NumConstants() { return 3; }

void RSMAIndicator::GetConstant(Constant* out) { GetConstant(out[0], out[1], out[2]); }

void RSMAIndicator::GetConstant(Constant& a, Constant& b, Constant& c) {
    a = constant;
    b = constant2;
    c = constant3;
}

void RSMAIndicator::SetConstant(const Constant* in) { SetConstant(in[0], in[1], in[2]); }

void RSMAIndicator::SetConstant(const Constant& a, const Constant& b, const Constant& c) {
    Reset();
    constant = a;
    constant2 = b;
    constant3 = c;
}

int RSMAIndicator::ComputeBlock(ThreeVal* out, short date, int count, int32_t time, short* datesOut,
                                int32_t* timesOut) {
    BlockData::ComputeBlock(out, date, count, time, datesOut, timesOut);
    Ticker* ticker = library->GetTicker();
    const char* symbol = Symbol();
    if (!ticker || !*symbol) return 0;
    using ll::ExponentialAverage;
    const float a1 = ExponentialAverage::Alpha(constant.value), a2 = ExponentialAverage::Alpha(constant2.value);
    const float a3 = ExponentialAverage::Alpha(constant3.value);
    return ll::WithComparison(ticker, symbol, [&](const ll::RelativePrice& r) {
        // The two histories do not overlap when the earlier last day lies before the first common
        // day.
        if (std::min(ticker->GetLastData(), r.comparison->GetLastData()) < r.first) return 0;
        // For daily data and date 1000 the start is 800, or the first common day if that is later.
        // The test below therefore fails only when date precedes the first common day.
        const int start = std::max<int>(date - kWarmup * r.step, r.first);
        if (date < start) return 0;
        float fast = 100, slow = 100, signal = 100;
        out[0] = {100, 100, 100};
        for (int v = start; v < date + count * r.step; v += r.step) {
            const short day = static_cast<short>(v);
            // A holiday leaves the averages as they were and writes no slot.
            if (r.IsHoliday(day)) continue;
            const float price = r.At(day);
            fast = (1 - a1) * fast + a1 * price;
            slow = (1 - a2) * slow + a2 * price;
            // A first price of 110 makes fast - slow equal 10 * (a1 - a2), whereas signal still
            // carries most of its starting 100, which fades by the factor 1 - a3 per bar.
            signal = (1 - a3) * signal + a3 * (fast - slow);
            // Warm-up days all write slot 0, so it holds the latest earlier values if date itself
            // is a holiday. With date 1000 and step 1, days 998 and 1000 go to slot 0 and day 1003
            // to slot 3.
            out[v < date ? 0 : (v - date) / r.step] = {price, fast - slow, signal};
        }
        return 1;
    });
}
