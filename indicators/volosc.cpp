// "Vol Osc" (class id 51): the ratio of each bar's volume to its exponential
// average, averaged with the long and the short constant as percentages;
// the value is their difference x 100. Every block warms up over 200 bars.
#include "indicators/internal/barometers.h"
#include "indicators/internal/volumebars.h"
#include "indicators/internal/walk.h"
#include "indicators/volume.h"

#include <new>
#include <type_traits>

namespace {

// Each bar's volume first updates a running average, then is divided by it, and that ratio feeds
// two further averages whose difference is the result. ComputeBlock picks the smoothing and the
// volume source, builds the state and lets Walk drive it. Nothing is taken over from an earlier
// block.
constexpr int kWarmup = 200;
const char* const kValueNames[] = {"Vol Osc", nullptr};
constexpr ll::IndicatorFacts kFacts = {"Vol Osc", 51, 5, 7, kValueNames};

template <class Volume>
struct VolOscState {
    Volume volume;
    // These are weights, not period lengths: a constant of 25 becomes 0.25, so the larger constant
    // follows the ratio faster.
    float a, longK, shortK;
    float e = 0, longAvg = 0, shortAvg = 0;
    bool first = true;

    template <class B>
    void Seed(const B& bar) {
        e = volume(bar);
    }
    template <class B>
    OneVal Bar(const B& bar) {
        const float v = volume(bar);
        // The average takes in the bar before the division: from e = 1000 with a = 0.095, a volume
        // of 2000 gives e = 1095 and a ratio of about 1.83.
        e = a * v + (1 - a) * e;
        // A volume below 1 counts as ratio 0, which still pulls both averages down.
        const float r = v >= 1 && e > 0 ? v / e : 0;
        if (first) {
            // Both averages start equal, so the first bar reads 0. If the ratio then goes from 1
            // to 2 with weights 0.25 and 0.10, they become 1.25 and 1.10, and the value is 15.
            longAvg = shortAvg = r;
            first = false;
        } else {
            longAvg = longK * r + (1 - longK) * longAvg;
            shortAvg = shortK * r + (1 - shortK) * shortAvg;
        }
        return {(longAvg - shortAvg) * 100};
    }
};

}  // namespace

VolOscIndicator::VolOscIndicator(IndicatorLibrary* library)
    : TwoConstants(library, kFacts, {1, 98, 10, 10, "Short Term Periods"}, {2, 99, 25, 25, "Long Term Periods"}) {}

Indicator* VolOscIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) VolOscIndicator(library); }

int VolOscIndicator::Barometer(short date, int32_t time) { return ll::ZeroLineBarometer(this, date, 5, time); }

int VolOscIndicator::ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut,
                                  int32_t* timesOut) {
    const bool daily = library->GetLibType() == 0;
    const bool market = daily && library->GetTicker() && (library->GetTicker()->GetAttributes() & ATTR_BREADTH);
    ll::BarVolume volume;
    if (daily) volume.Bind(library->GetTicker());
    ll::WalkRules rules;
    rules.warmup = kWarmup;
    rules.skipLeadingHolidays = true;
    rules.carryHolidays = true;
    return ll::WithBarVolume(volume, [&](const auto& barVolume) {
        VolOscState<std::decay_t<decltype(barVolume)>> state{barVolume, market ? 0.072f : 0.095f,
                                                             constant2.value * 0.01f, constant.value * 0.01f};
        return Walk(out, date, count, time, datesOut, timesOut, rules, state);
    });
}
