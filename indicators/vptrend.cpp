// "VP Trend" (class id 45): an exponential average of the close's change
// times volume in thousands. A block continues a held block before it; else
// it warms up over 200 bars from the first data bar's close, that bar being
// its own previous one.
#include "indicators/cumulative.h"
#include "indicators/internal/averages.h"
#include "indicators/internal/barometers.h"
#include "indicators/internal/volumebars.h"
#include "indicators/internal/walk.h"

#include <new>

namespace {

constexpr int kWarmup = 200;
const char* const kValueNames[] = {"VP Trend", nullptr};
constexpr ll::IndicatorFacts kFacts = {"VP Trend", 45, 5, 2, kValueNames};

struct VpTrendState {
    ll::BarVolume volume;
    float k;
    float vpt = 0, previousClose = 0;
    bool continued = false;
    OneVal carried{};

    template <class B>
    void Seed(const B& bar) {
        if (continued) return;
        vpt = previousClose = static_cast<float>(bar.close);
    }
    template <class B>
    OneVal Bar(const B& bar) {
        const float c = static_cast<float>(bar.close);
        vpt = (1 - k) * vpt + k * (c - previousClose) * volume(bar) * 0.001f;
        previousClose = c;
        return {vpt};
    }
};

}  // namespace

VPTrendIndicator::VPTrendIndicator(IndicatorLibrary* library) : Described(library, kFacts) {
    constant = {1, 100, 21, 21, "Avg. Periods"};
}

Indicator* VPTrendIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) VPTrendIndicator(library); }

int VPTrendIndicator::Barometer(short date, int32_t time) { return ll::SlopeBarometer(this, date, 5, time); }

int VPTrendIndicator::ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut,
                                   int32_t* timesOut) {
    BlockData::ComputeBlock(out, date, count, time, datesOut, timesOut);
    VpTrendState state{{}, ll::ExponentialAverage::Alpha(constant.value)};
    ll::WalkRules rules;
    rules.warmup = kWarmup;
    rules.carryHolidays = true;
    if (library->GetLibType() == 0) {
        Ticker* ticker = library->GetTicker();
        if (!ticker) return 0;
        state.volume.Bind(ticker);
        if (const OneVal* last = ContinueFrom(date)) {
            state.vpt = last->value;
            state.carried = *last;
            state.continued = true;
            state.previousClose = ticker->GetPriceArray()[static_cast<short>(ll::PreviousDataDay(ticker, date))].close;
            rules.warmup = 0;
        }
    }
    return Walk(out, date, count, time, datesOut, timesOut, rules, state);
}
