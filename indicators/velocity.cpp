// "Velocity" (class id 58): the least-squares slope, in price units per bar,
// of the last N closes, their sums taken afresh at every bar in single
// precision from the oldest close on; 0 until N bars were seen.
#include "indicators/internal/barometers.h"
#include "indicators/internal/slopelanes.h"
#include "indicators/internal/walk.h"
#include "indicators/momentum.h"

#include <new>

namespace {

const char* const kValueNames[] = {"Velocity", nullptr};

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
    ll::SlopePositionSums positions_;
    float closes_[101] = {};
    int next_ = 0, seen_ = 0;  // the oldest close's index; closes seen, up to the period
};

// A bar's close, for the daily slopes.
struct Close {
    static constexpr bool kReadsIndicators = false;
    float operator()(const tagPriceData& bar) const { return bar.close; }
};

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
    ll::WalkedValues<Close> walked;
    if (!ll::DailyWalk(library->GetTicker(), out, date, count, rules, walked)) return 0;
    ll::WriteSlopes(walked, constant.value, date, out);
    return 1;
}
