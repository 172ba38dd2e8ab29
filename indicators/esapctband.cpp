// Bands a whole percentage P away from an exponential average of the close,
// which continues from a held block before, as the exponential averages do.
#include "indicators/bands.h"
#include "indicators/internal/averages.h"
#include "indicators/internal/bands.h"
#include "indicators/internal/walk.h"

namespace {

// Walks the bars with one running exponential average and gives for each bar the band and the
// unshifted average as a pair. EsaPercentBlock either starts cold with warm-up bars or, for
// library type 0, resumes from a value already held before the date.
constexpr int kWarmup = 200;

struct EsaPercentState {
    ll::ExponentialAverage average;
    int percent;
    bool upper;
    bool seeded = false;
    TwoVal carried{};

    template <class B>
    void Seed(const B& bar) {
        // On a resumed run the average already holds the carried value; setting it to a close here
        // would throw that history away.
        if (!seeded) average.Set(static_cast<float>(bar.close));
    }
    template <class B>
    TwoVal Bar(const B& bar) {
        const float middle = average.Add(bar.close);
        return {ll::PercentBand(middle, percent, upper), middle};
    }
};

}  // namespace

int BandIndicator::EsaPercentBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut,
                                   bool upper) {
    ll::WalkRules rules;
    rules.warmup = kWarmup;
    rules.endBound = true;
    rules.carryHolidays = true;
    EsaPercentState state{ll::ExponentialAverage(ll::ExponentialAverage::Alpha(constant.value)), constant2.value,
                          upper};
    if (library->GetLibType() == 0)
        if (const TwoVal* last = ContinueFrom(date)) {
            // value2 is the average itself, while value1 is the band, so resuming from value1
            // would shift the average by the percentage.
            state.average.Set(last->value2);
            state.seeded = true;
            state.carried = *last;
            rules.warmup = 0;
        }
    return Walk(out, date, count, time, datesOut, timesOut, rules, state);
}
