// The simple averages' family: one running average of the close, warmed up
// over the constant's maximum + 1 bars whatever the period, so every block
// starts from the same history.
#include "indicators/averages.h"
#include "indicators/internal/averages.h"
#include "indicators/internal/barometers.h"
#include "indicators/internal/pens.h"
#include "indicators/internal/walk.h"

namespace {

// Computes simple moving averages for indicators described by an AverageKind, which supplies the
// class id, names, pens and default period. ComputeBlock sets the walking rules and hands Walk a
// SmaState, whose Bar turns each close into the average at that bar.
struct SmaState {
    ll::RunningAverage average;
    template <class B>
    OneVal Bar(const B& bar) {
        return {average.Add(static_cast<float>(bar.close))};
    }
};

}  // namespace

maIndicator::maIndicator(IndicatorLibrary* owner, const ll::AverageKind& kind) : OneValInd(owner), kind_(kind) {
    constant = kind.period;
    lineStyle2 = 0;
}

int maIndicator::isA() { return kind_.classId; }

const char* maIndicator::GetClassNameA() {
    // The buffer is shared by all objects of this family, so a name returned in it lasts only
    // until the next call.
    static char name[64];
    return ll::PeriodName(name, library, constant.value, kind_.name);
}

DataClass maIndicator::GetDataClass() { return 1; }
PlotClass maIndicator::GetPlotClass() { return 2; }

void maIndicator::GetPenColors(int* pen1, int* pen2, int* pen3) {
    *pen1 = ll::PenOr(penColor1, kind_.penColours[0]);
    *pen2 = ll::PenOr(penColor2, kind_.penColours[1]);
    *pen3 = ll::PenOr(penColor3, kind_.penColours[2]);
}

int maIndicator::Barometer(short date, int32_t time) { return ll::SlopeBarometer(this, date, 5, time); }

const char* const* maIndicator::GetValueNames() { return kind_.valueNames; }

int maIndicator::ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) {
    ll::WalkRules rules;
    // With a maximum of 200 the warm-up is 201 bars, even when the period is 100.
    rules.warmup = constant.maximum + 1;
    rules.skipLeadingHolidays = true;
    // The state is made anew for each block, so no sum carries over from an earlier one.
    SmaState state{ll::RunningAverage(constant.value)};
    return Walk(out, date, count, time, datesOut, timesOut, rules, state);
}
