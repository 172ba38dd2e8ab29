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
#include <type_traits>

namespace {

// Smooths the close's change multiplied by volume, carrying the average and the previous close
// from bar to bar. ComputeBlock decides how that state begins: a daily block takes both from the
// held block before it where possible, and otherwise Seed sets them from a bar. Walk then drives
// the same arithmetic in either case.
constexpr int kWarmup = 200;
const char* const kValueNames[] = {"VP Trend", nullptr};
constexpr ll::IndicatorFacts kFacts = {"VP Trend", 45, 5, 2, kValueNames};

template <class Volume>
struct VpTrendState {
    Volume volume;
    float k;
    float vpt = 0, previousClose = 0;
    bool continued = false;
    OneVal carried{};

    template <class B>
    void Seed(const B& bar) {
        // A continued block already has its average and previous close from ComputeBlock; seeding
        // would replace both with this bar's close.
        if (continued) return;
        // The average itself starts at the price level, not at 0. That start shrinks by the factor
        // 1 - k with each bar, which is why the warm-up matters.
        vpt = previousClose = static_cast<float>(bar.close);
    }
    template <class B>
    OneVal Bar(const B& bar) {
        const float c = static_cast<float>(bar.close);
        // With k = 0.1, an average of 5, a rise of 2 and a volume of 3000, this gives 4.5 + 0.6 =
        // 5.1. previousClose must still hold the earlier bar's close here, so it is updated
        // afterwards.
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
    ll::WalkRules rules;
    rules.warmup = kWarmup;
    rules.carryHolidays = true;
    ll::BarVolume volume;
    const OneVal* last = nullptr;
    float previousClose = 0;
    // Real-time blocks skip this: their volume stays unbound, last stays null and they warm up.
    if (library->GetLibType() == 0) {
        Ticker* ticker = library->GetTicker();
        if (!ticker) return 0;
        volume.Bind(ticker);
        last = ContinueFrom(date);
        if (last) {
            // The held block gives the average but not the close it ended on, so that is read from
            // the last data day before date. The first change then spans the block border: 50
            // before it and 51 after give 1.
            previousClose = ticker->GetPriceArray()[static_cast<short>(ll::PreviousDataDay(ticker, date))].close;
            rules.warmup = 0;
        }
    }
    return ll::WithBarVolume(volume, [&](const auto& barVolume) {
        VpTrendState<std::decay_t<decltype(barVolume)>> state{barVolume, ll::ExponentialAverage::Alpha(constant.value)};
        if (last) {
            state.vpt = last->value;
            state.carried = *last;
            state.continued = true;
            state.previousClose = previousClose;
        }
        return Walk(out, date, count, time, datesOut, timesOut, rules, state);
    });
}
