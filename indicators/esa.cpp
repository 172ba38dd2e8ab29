// The exponential averages' family. A block continues the averages of the
// block before it when that one is held; otherwise it warms up over 200 bars,
// seeded with the first data close of the warm-up.
#include "indicators/averages.h"
#include "indicators/internal/averages.h"
#include "indicators/internal/barometers.h"
#include "indicators/internal/pens.h"
#include "indicators/internal/walk.h"

namespace {

constexpr int kPhaseClass = 22;
constexpr int kWarmup = 200;

// The call operator is a template, so the same reader works for any bar type that has a close.
struct CloseOf {
    template <class B>
    auto operator()(const B& bar) const {
        return bar.close;
    }
};

}  // namespace

esaIndicator::esaIndicator(IndicatorLibrary* owner, const ll::AverageKind& kind)
    : OneValERInd(owner), kind_(kind), smoothing_(kind.smoothing) {
    constant = kind.period;
    lineStyle2 = 0;
}

int esaIndicator::isA() { return kind_.classId; }

const char* esaIndicator::GetClassNameA() {
    // One static buffer serves all indicators of this family, so a caller that needs the name for
    // longer must copy it before the next call.
    static char name[64];
    return ll::PeriodName(name, library, constant.value, kind_.name);
}

DataClass esaIndicator::GetDataClass() { return 1; }
PlotClass esaIndicator::GetPlotClass() { return 2; }

// The phase indicator is reset after the new constant is in place, so anything it computes from
// then on sees the new period. Both setter forms must do this.
void esaIndicator::SetConstant(const Constant* in) {
    OneValERInd::SetConstant(in);
    ResetPhase();
}

void esaIndicator::SetConstant(const Constant& a, const Constant& b, const Constant& c) {
    OneValERInd::SetConstant(a, b, c);
    ResetPhase();
}

void esaIndicator::ResetPhase() {
    // The library may have no such indicator, hence the null test.
    if (Indicator* phase = library->GetIndicator(kPhaseClass)) phase->Reset();
}

void esaIndicator::GetPenColors(int* pen1, int* pen2, int* pen3) {
    *pen1 = ll::PenOr(penColor1, kind_.penColours[0]);
    *pen2 = ll::PenOr(penColor2, kind_.penColours[1]);
    *pen3 = ll::PenOr(penColor3, kind_.penColours[2]);
}

int esaIndicator::Barometer(short date, int32_t time) { return ll::SlopeBarometer(this, date, 5, time); }

const char* const* esaIndicator::GetValueNames() { return kind_.valueNames; }

int esaIndicator::ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) {
    // Starts with fresh averages: the first uses the period's alpha, the second the kind's own
    // smoothing. The last member tells whether the period is still the default one.
    ll::TwoLineAverages<CloseOf> state{{},
                                       ll::ExponentialAverage(ll::ExponentialAverage::Alpha(constant.value)),
                                       ll::ExponentialAverage(smoothing_),
                                       constant.value == constant.defaultValue};
    ll::WalkRules rules;
    rules.warmup = kWarmup;
    rules.carryHolidays = true;
    // Continuing is tried only for library type 0. When the block before is held, its last bar
    // replaces the fresh state and the warm-up falls from 200 bars to 0; warming up as well would
    // run earlier bars through the averages a second time.
    if (library->GetLibType() == 0)
        if (const TwoVal* last = ContinueFrom(date)) {
            state.Continue(*last);
            rules.warmup = 0;
        }
    return Walk(out, date, count, time, datesOut, timesOut, rules, state);
}
