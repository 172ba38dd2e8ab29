// "Velocity" (class id 58): the least-squares slope, in price units per bar,
// of the last N closes, their sums taken afresh at every bar in single
// precision from the oldest close on; 0 until N bars were seen.
#include "indicators/internal/barometers.h"
#include "indicators/internal/walk.h"
#include "indicators/momentum.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

const char* const kValueNames[] = {"Velocity", nullptr};

// The sums of the x-positions 1..N and of their squares are whole numbers
// far below 2^24, so they are the same floats however they are summed and
// are taken once; the sums over the closes are taken afresh at every bar.
struct Positions {
    float sx = 0, sxx = 0, d = 0;
    explicit Positions(int period) {
        for (int x = 1; x <= period; ++x) {
            sx += x;
            sxx += x * x;
        }
        d = period * sxx - sx * sx;
    }
    float Slope(int period, float sy, float sxy) const { return d == 0 ? 0 : (period * sxy - sx * sy) / d; }
};

// The real-time walk's state: each bar's slope over a ring of the closes.
class VelocityState {
public:
    explicit VelocityState(int period) : period_(period), positions_(period) {}

    template <class B>
    OneVal Bar(const B& bar) {
        closes_[next_] = static_cast<float>(bar.close);
        if (++next_ == period_) next_ = 0;
        if (seen_ < period_ && ++seen_ < period_) return {0};
        float sy = 0, sxy = 0;
        for (int x = 1, at = next_; x <= period_; ++x) {
            const float y = closes_[at];
            sy += y;
            sxy += x * y;
            if (++at == period_) at = 0;
        }
        return {positions_.Slope(period_, sy, sxy)};
    }

private:
    int period_;
    Positions positions_;
    float closes_[101] = {};
    int next_ = 0, seen_ = 0;  // the oldest close's index; closes seen, up to the period
};

// The most bars a daily walk passes: the largest warm-up and a block.
constexpr int kMostWalked = 101 + kBlockBars;
// Bars whose sums are taken side by side, one lane each.
constexpr int kSide = 4;
using Lanes = float __attribute__((vector_size(kSide * sizeof(float))));

// The daily walk's state: the closes and days of the walk's data bars (the
// walk passing one day, or week, per record from its start), whose slopes
// are taken afterwards, several bars side by side.
struct ClosesState {
    float close[kMostWalked + kSide] = {};  // a last group's lanes past the bars read zeros
    int day[kMostWalked];
    int count = 0;
    int start = 0, step = 1, passed = 0;

    void Begin(Ticker* ticker, short from) {
        start = from;
        step = ticker->isWeekly() ? 5 : 1;
    }
    void Holiday(const tagPriceData&) { ++passed; }
    OneVal Bar(const tagPriceData& bar) {
        if (count < kMostWalked) {
            close[count] = bar.close;
            day[count++] = start + passed * step;
        }
        ++passed;
        return {0};
    }
};

// Writes the slope of each walked bar from the block's start on into its
// slot, each bar's sums taken in the order VelocityState takes them; bars
// with fewer than N closes up to them keep 0. As in any walk, the last bar
// before the block goes to slot 0 first, which a holiday there keeps.
void Slopes(const ClosesState& walked, int period, short date, OneVal* out) {
    const int step = walked.step;
    const Positions positions(period);
    int i = 0;
    while (i < walked.count && walked.day[i] < date) ++i;
    i = std::max(i - 1, period - 1);
    for (; i < walked.count; i += kSide) {
        // Lane j is bar i + j: its closes from i + j - period + 1 on.
        Lanes sy{}, sxy{};
        for (int x = 1; x <= period; ++x) {
            Lanes y;
            std::memcpy(&y, &walked.close[i - period + x], sizeof y);
            sy += y;
            sxy += static_cast<float>(x) * y;
        }
        const int side = std::min(kSide, walked.count - i);
        for (int j = 0; j < side; ++j)
            out[std::max(walked.day[i + j] - date, 0) / step] = {positions.Slope(period, sy[j], sxy[j])};
    }
}

}  // namespace

VelocityIndicator::VelocityIndicator(IndicatorLibrary* owner) : OneValInd(owner) {
    constant = {1, 100, 21, 21, "Periods"};
    lineStyle2 = 1;
}

Indicator* VelocityIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) VelocityIndicator(library); }

const char* VelocityIndicator::GetClassNameA() { return "Velocity"; }
int VelocityIndicator::isA() { return 58; }
DataClass VelocityIndicator::GetDataClass() { return 5; }
PlotClass VelocityIndicator::GetPlotClass() { return 3; }

int VelocityIndicator::Barometer(short date, int32_t time) {
    const int r = ll::SlopeBarometer(this, date, 5, time);
    const float v = GetUserValue1(date, time);
    const bool negative = ll::IsNegative(v);
    switch (r) {
    case 0:
        return negative ? 2 : 0;
    case 1:
        return negative ? 3 : 1;
    case 2:
        return 2;
    default:
        return v > 0 ? 1 : 3;
    }
}

const char* const* VelocityIndicator::GetValueNames() { return kValueNames; }

int VelocityIndicator::ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut,
                                    int32_t* timesOut) {
    ll::WalkRules rules;
    rules.warmup = constant.value + 1;
    rules.skipLeadingHolidays = true;
    if (library->GetLibType() != 0) {
        VelocityState state(constant.value);
        return Walk(out, date, count, time, datesOut, timesOut, rules, state);
    }
    BlockData::ComputeBlock(out, date, count, time, datesOut, timesOut);
    ClosesState walked;
    if (!ll::DailyWalk(library->GetTicker(), out, date, count, rules, walked)) return 0;
    Slopes(walked, constant.value, date, out);
    return 1;
}
