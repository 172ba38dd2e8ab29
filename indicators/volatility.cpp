// "Volatility" (class id 54): 100 x the sample standard deviation of the last
// N log returns of the close, annualised (252 a year, 52 weekly, 100 in real
// time), and its N-bar average; both windows grow from one return. A missing
// price repeats the last return.
#include "indicators/extremes.h"
#include "indicators/internal/barometers.h"
#include "indicators/internal/walk.h"
#include "market/calendar.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

namespace {

// Turns each close into a log return and keeps running sums over a ring, so a bar costs the same
// whatever the period. Real-time blocks hand the state to Walk; daily and weekly blocks run their
// own loop, which primes the previous close and then calls Bar for each data bar. The barometer
// works on finished values, combining their slope with another indicator's reading.
constexpr int kMacdClass = 14;
const char* const kValueNames[] = {"Volatility", "Volatility MA", nullptr};

// A ring of n_ + 1 slots: w_ is the slot being written, r_ the one leaving the window. With n_ = 3
// the first three bars fill slots 1 to 3 while r_ stays on the zeroed slot 0; the fourth writes
// slot 0 and takes slot 1 out. The arrays hold 101 entries, so the period must not exceed 100.
class VolatilityState {
public:
    VolatilityState(int period, double annual) : n_(period), annual_(annual) {}

    // Real time: the oldest bar is its own previous bar.
    void Seed(const RTPriceData& oldest) { previous_ = oldest.close; }
    void SetPrevious(double close) { previous_ = close; }

    template <class B>
    TwoVal Bar(const B& bar) {
        const double c = bar.close;
        // previous_ takes even an unusable close, so daily closes 100, 0, 102 repeat the earlier
        // return twice: at 0 and again at 102.
        const double x = Usable(c, bar) && Usable(previous_, bar) ? std::log(c / previous_) : returns_[Before(w_)];
        returns_[w_] = x;
        sum_ = sum_ + x - returns_[r_];
        squares_[w_] = x * x;
        sumSquares_ = sumSquares_ + x * x - squares_[r_];
        if (count_ == 1) {
            v_ = 0;
        } else {
            // Returns 0.01 and -0.01 have sum 0 and squares 0.0002; divided by count_ - 1 = 1 and
            // times 252 that is 0.0504, a volatility of about 22.45.
            const double variance = (sumSquares_ - sum_ * sum_ / count_) / (count_ - 1) * annual_;
            // Rounding in the running sums can leave a tiny negative variance, whose square root
            // would be NaN; such values read 0.
            v_ = variance > DBL_EPSILON ? static_cast<float>(100 * std::sqrt(variance)) : 0;
        }
        vols_[w_] = v_;
        sumVols_ = sumVols_ + v_ - vols_[r_];
        a_ = sumVols_ / count_;
        previous_ = c;
        if (++w_ > n_) w_ = 0;
        if (count_ < n_)
            ++count_;
        else if (++r_ > n_)
            r_ = 0;
        return Current();
    }
    TwoVal Current() const { return {v_, a_}; }

private:
    // A daily close gives a return when positive; a real-time one when it
    // lies farther from 0 than the double epsilon.
    static bool Usable(double close, const tagPriceData&) { return close > 0; }
    static bool Usable(double close, const RTPriceData&) { return std::fabs(close) > DBL_EPSILON; }
    int Before(int w) const { return w == 0 ? n_ : w - 1; }

    int n_;
    double annual_;
    double returns_[101] = {}, squares_[101] = {};
    float vols_[101] = {};
    int w_ = 1, r_ = 0, count_ = 1;
    double sum_ = 0, sumSquares_ = 0;
    float sumVols_ = 0;
    float v_ = 0, a_ = 0;
    double previous_ = 0;
};

}  // namespace

VolatilityIndicator::VolatilityIndicator(IndicatorLibrary* owner) : TwoValInd(owner) {
    constant = {2, 100, 21, 21, "Avg. Periods"};
}

Indicator* VolatilityIndicator::build(IndicatorLibrary* library) {
    return new (std::nothrow) VolatilityIndicator(library);
}

const char* VolatilityIndicator::GetClassNameA() { return "Volatility"; }
int VolatilityIndicator::isA() { return 54; }
DataClass VolatilityIndicator::GetDataClass() { return 5; }
PlotClass VolatilityIndicator::GetPlotClass() { return 11; }

int VolatilityIndicator::Barometer(short date, int32_t time) {
    const bool falling = ll::IsNegative(Slope(this, date, time, 3, 0));
    Indicator* macd = library->GetIndicator(kMacdClass);
    const int m = macd ? macd->Barometer(date, time) : 4;
    // The MACD's reading picks the pair and the slope the member: 2 with a falling volatility
    // gives 0, 1 without a fall gives 3. A 4 passes through.
    if (m == 0 || m == 2) return falling ? 0 : 2;
    if (m == 1 || m == 3) return falling ? 1 : 3;
    return m;
}

const char* const* VolatilityIndicator::GetValueNames() { return kValueNames; }

int VolatilityIndicator::ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut,
                                      int32_t* timesOut) {
    if (library->GetLibType() != 0) {
        VolatilityState state(constant.value, 100.0);
        return Walk(out, date, count, time, datesOut, timesOut, ll::WalkRules{}, state);
    }
    TwoValInd::ComputeBlock(out, date, count, time, datesOut, timesOut);
    Ticker* ticker = library->GetTicker();
    if (!ticker) return 0;
    const int step = ticker->isWeekly() ? 5 : 1;
    VPriceArray& prices = ticker->GetPriceArray();
    VolatilityState state(constant.value, ticker->isWeekly() ? 52.0 : 252.0);
    const int start = nAgo(ticker, date, (constant.maximum + 1) * step);
    const int end = std::min(date + count * step, ticker->GetLastData() + step);
    // Every bar fills its own slot; bars before the first return read (0, 0).
    int slot = 0;
    // Warm-up bars all write slot 0 without advancing it, so the bar at date overwrites them.
    auto put = [&](int day) {
        out[slot] = state.Current();
        if (day >= date) ++slot;
    };
    int day = start;
    for (; prices[static_cast<short>(day)].close == 0 && day + step < end; day += step) put(day);
    put(day);
    state.SetPrevious(prices[static_cast<short>(day)].close);
    ll::ForEachRecord<false>(prices, day + step, end, step, [&](const tagPriceData& bar, int d) {
        // A holiday leaves the window alone but still fills its slot with the last values.
        if (bar.weekday != 7) state.Bar(bar);
        put(d);
    });
    return 1;
}
