// "OBV Pct" (class id 21): the change of on-balance volume over the last N
// bars as a percentage of the volume (in thousands) traded in them. Every
// block warms up over N bars from an OBV of 0.
#include "indicators/internal/barometers.h"
#include "indicators/internal/volumebars.h"
#include "indicators/internal/walk.h"
#include "indicators/moneyflow.h"

#include <algorithm>
#include <new>
#include <type_traits>

namespace {

// Computes the net signed volume of the last N bars as a percentage of all they traded.
// ComputeBlock picks the volume source, limits N to the ring size and has Walk run ObvPctState
// over the bars. Seed has to set the previous close before the first Bar, which compares against
// it.
constexpr int kMostPeriods = 60;
const char* const kValueNames[] = {"OBV Pct", nullptr};
constexpr ll::IndicatorFacts kFacts = {"OBV Pct", 21, 5, 7, kValueNames};

template <class Volume>
struct ObvPctState {
    Volume volume;
    CChartRTTicker* chart;
    int n;
    float obv = 0, sum = 0, previousClose = 0;
    float pastObv[kMostPeriods] = {}, pastVolume[kMostPeriods] = {};
    int r = 0;

    void Seed(const tagPriceData& bar) { previousClose = bar.close; }
    void Seed(const RTPriceData& bar) { previousClose = static_cast<float>(ll::BarBefore(chart, bar).close); }
    // The factor cancels in the percentage, because obv and sum are built from the same scaled
    // volume.
    float Scaled(const tagPriceData& bar) const { return volume(bar) * 0.001f; }
    float Scaled(const RTPriceData& bar) const { return volume(bar) * 0.01f; }

    template <class B>
    OneVal Bar(const B& bar) {
        const float u = Scaled(bar);
        const float c = static_cast<float>(bar.close);
        // An unchanged close leaves obv alone but still adds to sum, which pulls the percentage
        // towards 0.
        if (c > previousClose) obv += u;
        if (c < previousClose) obv -= u;
        previousClose = c;
        // Slot r holds the entry from N bars back, or 0 until the ring fills, so it must be read
        // before it is overwritten. With N 2 and volumes 3 up, 1 down, 2 up, the third bar has sum
        // 3, obv 4 and old 3, giving 33.3.
        sum = sum - pastVolume[r] + u;
        const float old = pastObv[r];
        pastObv[r] = obv;
        pastVolume[r] = u;
        if (++r == n) r = 0;
        // A bar without volume shows 0, yet it has already taken its place in the rings.
        return {u > 0 && sum != 0 ? (obv - old) / sum * 100 : 0};
    }
};

}  // namespace

ObvPctIndicator::ObvPctIndicator(IndicatorLibrary* library) : Described(library, kFacts) {
    constant = {1, 60, 21, 21, "Periods"};
}

Indicator* ObvPctIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) ObvPctIndicator(library); }

int ObvPctIndicator::Barometer(short date, int32_t time) { return ll::ZeroLineBarometer(this, date, 5, time); }
int ObvPctIndicator::Barometer(short date) { return ll::SlopeBarometer(this, date, 5, 0); }

int ObvPctIndicator::ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut,
                                  int32_t* timesOut) {
    ll::BarVolume volume;
    if (library->GetLibType() == 0) volume.Bind(library->GetTicker());
    // Keeps r inside the fixed arrays; a period of 0 would never meet the wrap test.
    const int n = std::clamp(constant.value, 1, kMostPeriods);
    ll::WalkRules rules;
    rules.warmup = n;
    rules.skipLeadingHolidays = true;
    return ll::WithBarVolume(volume, [&](const auto& barVolume) {
        ObvPctState<std::decay_t<decltype(barVolume)>> state{barVolume, library->GetRTTicker(), n};
        return Walk(out, date, count, time, datesOut, timesOut, rules, state);
    });
}
