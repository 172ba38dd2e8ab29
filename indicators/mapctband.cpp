// Bands a whole percentage P away from the simple average of the last N
// closes (single-precision running sum, growing window).
#include "indicators/bands.h"
#include "indicators/internal/averages.h"
#include "indicators/internal/bands.h"
#include "indicators/internal/walk.h"

namespace {

struct MaPercentState {
    ll::RunningAverage average;
    int percent;
    bool upper;

    template <class B>
    TwoVal Bar(const B& bar) {
        const float middle = average.Add(static_cast<float>(bar.close));
        return {ll::PercentBand(middle, percent, upper), middle};
    }
};

}  // namespace

int BandIndicator::MaPercentBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut,
                                  bool upper) {
    ll::WalkRules rules;
    rules.warmup = constant.maximum + 1;
    rules.skipLeadingHolidays = true;
    rules.endBound = true;
    MaPercentState state{ll::RunningAverage(constant.value), constant2.value, upper};
    return Walk(out, date, count, time, datesOut, timesOut, rules, state);
}
