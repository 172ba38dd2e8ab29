// "MACD" (class id 14): the difference of a short and a long exponential
// average of the close, and its signal line, an exponential average of that
// difference. Seeded with the first data close of a 200-bar warm-up, so the
// signal line starts at the price level and decays towards the MACD line.
#include "indicators/internal/averages.h"
#include "indicators/internal/barometers.h"
#include "indicators/internal/walk.h"
#include "indicators/momentum.h"

#include <new>

namespace {

// Computes the MACD line and its signal line in one pass over the bars and offers their difference
// through Oscillator. ComputeBlock builds a MacdState from the three constants, and Walk drives it
// through the warm-up and the requested bars.
constexpr int kWarmup = 200;
const char* const kValueNames[] = {"MACD", "MACD Sig Line", nullptr};

struct MacdState {
    ll::ExponentialAverage shortAverage, longAverage, signal;

    template <class B>
    void Seed(const B& bar) {
        const float close = static_cast<float>(bar.close);
        shortAverage.Set(close);
        longAverage.Set(close);
        // Seeded at 50 and followed by another close of 50, the line is 0 while the signal is
        // still on its way down from 50; the long warm-up lets that gap fade.
        signal.Set(close);
    }
    template <class B>
    TwoVal Bar(const B& bar) {
        const float close = static_cast<float>(bar.close);
        // The line is finished before it enters the signal average, so the signal at a bar already
        // includes that bar.
        const float line = shortAverage.Add(close) - longAverage.Add(close);
        return {line, signal.Add(line)};
    }
};

}  // namespace

MacdIndicator::MacdIndicator(IndicatorLibrary* owner)
    : TwoValInd(owner), constant2{1, 99, 25, 25, "Long MA"}, constant3{1, 99, 9, 9, "Sig. Line MA"} {
    constant = {1, 99, 12, 12, "Short MA"};
}

Indicator* MacdIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) MacdIndicator(library); }

int MacdIndicator::NumConstants() { return 3; }
const char* MacdIndicator::GetClassNameA() { return "MACD"; }
int MacdIndicator::isA() { return 14; }
DataClass MacdIndicator::GetDataClass() { return 5; }
PlotClass MacdIndicator::GetPlotClass() { return 14; }

// The order is short, long, signal, as SetConstant expects it back; the caller's array needs room
// for three.
void MacdIndicator::GetConstant(Constant* out) {
    out[0] = constant;
    out[1] = constant2;
    out[2] = constant3;
}

void MacdIndicator::GetConstant(Constant& a, Constant& b, Constant& c) {
    a = constant;
    b = constant2;
    c = constant3;
}

void MacdIndicator::SetConstant(const Constant* in) { SetConstant(in[0], in[1], in[2]); }

void MacdIndicator::SetConstant(const Constant& a, const Constant& b, const Constant& c) {
    // Stored values were computed with the old constants, so they are dropped before the new ones
    // go in.
    Reset();
    constant = a;
    constant2 = b;
    constant3 = c;
}

int MacdIndicator::Barometer(short date, int32_t time) { return ll::SignalBarometer(this, date, 5, time); }

const char* const* MacdIndicator::GetValueNames() { return kValueNames; }

float MacdIndicator::Oscillator(short date, int32_t time) {
    // Both lines come from one lookup and so belong to the same bar.
    const TwoVal& lines = GetData(date, time);
    return lines.value1 - lines.value2;
}

int MacdIndicator::ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) {
    using ll::ExponentialAverage;
    ll::WalkRules rules;
    rules.warmup = kWarmup;
    // The initialisers follow the member order of MacdState; swapping the first two would turn the
    // sign of the line.
    MacdState state{ExponentialAverage(ExponentialAverage::Alpha(constant.value)),
                    ExponentialAverage(ExponentialAverage::Alpha(constant2.value)),
                    ExponentialAverage(ExponentialAverage::Alpha(constant3.value))};
    return Walk(out, date, count, time, datesOut, timesOut, rules, state);
}
