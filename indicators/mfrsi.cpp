// "MF RSI" (class id 17): 100 - 100 / (1 + P / M) of the positive and the
// negative money flows (typical price x volume) of the last N + 1 bars; a
// falling or unchanged close makes a negative flow. Two windows over one ring
// of flows (bar k at k mod 41); an index keeps its value while its negative
// sum is 0.
#include "indicators/internal/barometers.h"
#include "indicators/internal/volumebars.h"
#include "indicators/internal/walk.h"
#include "indicators/moneyflow.h"

#include <algorithm>
#include <new>
#include <type_traits>

namespace {

constexpr int kRing = 41;  // the constant's maximum and one
const char* const kValueNames[] = {"MF RSI", nullptr};
constexpr ll::IndicatorFacts kFacts = {"MF RSI", 17, 5, 8, kValueNames};

struct Flow {
    float positive = 0, negative = 0;
};

// Running sums over the window; a window holding no flow of a kind sums
// that kind to exactly 0 (what subtracting leaves may not be), so an index
// whose negative flows have all left keeps its value.
struct FlowWindow {
    int n;
    int trail = 0;
    Flow sum{};
    int positives = 0, negatives = 0;  // bars of each kind in the window
    float index = 0;

    void Take(const Flow& flow, const Flow& leaving, int k) {
        sum.positive = sum.positive + flow.positive - leaving.positive;
        sum.negative = sum.negative + flow.negative - leaving.negative;
        positives += (flow.positive != 0) - (leaving.positive != 0);
        negatives += (flow.negative != 0) - (leaving.negative != 0);
        if (positives == 0) sum.positive = 0;
        if (negatives == 0) sum.negative = 0;
        if (k > n) trail = (trail + 1) % kRing;
        if (sum.negative != 0 && 1 + sum.positive / sum.negative != 0)
            index = 100 - 100 / (1 + sum.positive / sum.negative);
    }
};

template <class Volume>
struct MfRsiState {
    Volume volume;
    CChartRTTicker* chart;
    FlowWindow user, builtIn;
    bool same = false;  // both windows of one length, so the built-in one is the user's
    Flow ring[kRing]{};
    int k = 1;
    float previousClose = 0;

    void Seed(const tagPriceData& bar) { previousClose = bar.close; }
    void Seed(const RTPriceData& bar) { previousClose = static_cast<float>(ll::BarBefore(chart, bar).close); }
    template <class B>
    TwoVal Bar(const B& bar) {
        const float c = static_cast<float>(bar.close);
        const float tp = (static_cast<float>(bar.high) + static_cast<float>(bar.low) + c) / 3;
        const float f = tp * volume(bar);
        const Flow flow = previousClose < c ? Flow{f, 0} : Flow{0, f};
        // Each window's leaving entry is read before the ring takes the new one.
        const Flow leavingUser = ring[user.trail], leavingBuiltIn = ring[builtIn.trail];
        ring[k % kRing] = flow;
        user.Take(flow, leavingUser, k);
        if (!same) builtIn.Take(flow, leavingBuiltIn, k);
        previousClose = c;
        ++k;
        return {user.index, same ? user.index : builtIn.index};
    }
};

}  // namespace

MfRsiIndicator::MfRsiIndicator(IndicatorLibrary* library) : WithLines(library, kFacts, 80, 20) {
    constant = {1, 40, 10, 10, "Periods"};
}

Indicator* MfRsiIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) MfRsiIndicator(library); }

int MfRsiIndicator::Barometer(short date, int32_t time) { return ll::ZoneBarometer(this, date, 5, time); }
int MfRsiIndicator::Barometer(short date) { return ll::SlopeBarometer(this, date, 5, 0); }

int MfRsiIndicator::ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) {
    constant.defaultValue = ll::IsMarketTicker(library) ? 6 : 10;
    ll::BarVolume volume;
    if (library->GetLibType() == 0) volume.Bind(library->GetTicker());
    return ll::WithBarVolume(volume, [&](const auto& barVolume) {
        MfRsiState<std::decay_t<decltype(barVolume)>> state{
            barVolume, library->GetRTTicker(), {std::clamp(constant.value, 1, kRing - 1)}, {constant.defaultValue}};
        state.same = state.user.n == state.builtIn.n;
        ll::WalkRules rules;
        rules.warmup = std::max(state.user.n, state.builtIn.n) + 1;
        rules.endBound = true;
        return Walk(out, date, count, time, datesOut, timesOut, rules, state);
    });
}
