// "SVMA" (class id 44): an exponential average of signed volume in
// thousands. A bar's term is +v x 0.001 when its close is above the previous
// record's close, else -v x 0.001; a bar without volume adds the average
// itself. The previous record is every record walked, holidays too.
#include "indicators/internal/averages.h"
#include "indicators/internal/barometers.h"
#include "indicators/internal/volumebars.h"
#include "indicators/internal/walk.h"
#include "indicators/volume.h"

#include <new>
#include <type_traits>

namespace {

constexpr int kWarmup = 200;
const char* const kValueNames[] = {"SVMA", nullptr};
constexpr ll::IndicatorFacts kFacts = {"SVMA", 44, 5, 2, kValueNames};

template <class Volume>
struct SvmaState {
    Volume volume;
    float k;
    float s = 0, previousClose = 0;
    bool continued = false;
    OneVal carried{};

    void Begin(Ticker* ticker, short start) {
        if (continued)
            previousClose = ticker->GetPriceArray()[static_cast<short>(start - (ticker->isWeekly() ? 5 : 1))].close;
    }
    void Holiday(const tagPriceData& record) { previousClose = record.close; }
    // A warm-up starts from the first data bar: the price record's volume,
    // also for a market, and the bar as its own previous one.
    void Seed(const tagPriceData& bar) {
        if (continued) return;
        s = static_cast<float>(static_cast<uint32_t>(bar.volume)) * 0.001f;
        previousClose = bar.close;
    }
    void Seed(const RTPriceData& bar) {
        s = bar.volume * 0.001f;
        previousClose = static_cast<float>(bar.close);
    }
    template <class B>
    OneVal Bar(const B& bar) {
        const float v = volume(bar);
        const float close = static_cast<float>(bar.close);
        const float term = v == 0 ? s : (close > previousClose ? v * 0.001f : -v * 0.001f);
        s = (1 - k) * s + k * term;
        previousClose = close;
        return {s};
    }
};

}  // namespace

SVMAIndicator::SVMAIndicator(IndicatorLibrary* library) : Described(library, kFacts) {
    constant = {1, 100, 19, 19, "Avg. Periods"};
}

Indicator* SVMAIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) SVMAIndicator(library); }

int SVMAIndicator::Barometer(short date, int32_t time) { return ll::SlopeBarometer(this, date, 5, time); }

int SVMAIndicator::ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) {
    ll::WalkRules rules;
    rules.warmup = kWarmup;
    rules.carryHolidays = true;
    ll::BarVolume volume;
    const OneVal* last = nullptr;
    if (library->GetLibType() == 0) {
        volume.Bind(library->GetTicker());
        last = ContinueFrom(date);
        if (last) rules.warmup = 0;
    }
    return ll::WithBarVolume(volume, [&](const auto& barVolume) {
        SvmaState<std::decay_t<decltype(barVolume)>> state{barVolume, ll::ExponentialAverage::Alpha(constant.value)};
        if (last) {
            state.s = last->value;
            state.carried = *last;
            state.continued = true;
        }
        return Walk(out, date, count, time, datesOut, timesOut, rules, state);
    });
}
