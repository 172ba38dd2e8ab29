// Bollinger bands: the mean of the last N closes and F sample standard
// deviations about it, over running double sums of the closes and their
// squares (a growing window during the first N bars).
#include "indicators/bands.h"
#include "indicators/internal/walk.h"

#include <cmath>

namespace {

struct BollingerState {
    int period;
    int factor;  // whole standard deviations, negative for the lower band
    double closes[101] = {}, squares[101] = {};
    int write = 1, read = 0, count = 1;
    double sum = 0, sumSquares = 0;

    template <class B>
    TwoVal Bar(const B& bar) {
        const double c = bar.close;
        closes[write] = c;
        sum = sum - closes[read] + c;
        const double middle = sum / count;
        squares[write] = c * c;
        sumSquares = sumSquares - squares[read] + squares[write];
        double variance = count == 1 ? 0 : (sumSquares - sum * sum / count) / (count - 1);
        if (variance < 0) variance = 0;
        const double band = middle + factor * std::sqrt(variance);
        if (++write > period) write = 0;
        if (count < period)
            ++count;
        else if (++read > period)
            read = 0;
        return {static_cast<float>(band), static_cast<float>(middle)};
    }
};

}  // namespace

int BandIndicator::BollingerBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut,
                                  bool upper) {
    ll::WalkRules rules;
    rules.warmup = constant.maximum + 1;
    rules.skipLeadingHolidays = true;
    rules.endBound = true;
    BollingerState state{constant.value, upper ? constant2.value : -constant2.value};
    return Walk(out, date, count, time, datesOut, timesOut, rules, state);
}
