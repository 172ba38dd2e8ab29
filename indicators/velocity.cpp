// "Velocity" (class id 58): the least-squares slope, in price units per bar,
// of the last N closes, their sums taken afresh at every bar in single
// precision from the oldest close on; 0 until N bars were seen.
#include "indicators/internal/barometers.h"
#include "indicators/internal/walk.h"
#include "indicators/momentum.h"

#include <new>

namespace {

const char* const kValueNames[] = {"Velocity", nullptr};

struct VelocityState {
    int period;
    float closes[101] = {};
    int next = 0, seen = 0;  // the oldest close's index; closes seen, up to the period

    template <class B>
    OneVal Bar(const B& bar) {
        closes[next] = static_cast<float>(bar.close);
        if (++next == period) next = 0;
        if (seen < period && ++seen < period) return {0};
        float sx = 0, sxx = 0, sy = 0, sxy = 0;
        for (int x = 1, at = next; x <= period; ++x) {
            const float y = closes[at];
            sx += x;
            sxx += x * x;
            sy += y;
            sxy += x * y;
            if (++at == period) at = 0;
        }
        const float d = period * sxx - sx * sx;
        return {d == 0 ? 0 : (period * sxy - sx * sy) / d};
    }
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
        case 0: return negative ? 2 : 0;
        case 1: return negative ? 3 : 1;
        case 2: return 2;
        default: return v > 0 ? 1 : 3;
    }
}

const char* const* VelocityIndicator::GetValueNames() { return kValueNames; }

int VelocityIndicator::ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut,
                                    int32_t* timesOut) {
    ll::WalkSpec spec;
    spec.warmup = constant.value + 1;
    spec.skipLeadingHolidays = true;
    VelocityState state{constant.value};
    return Walk(out, date, count, time, datesOut, timesOut, spec, state);
}
