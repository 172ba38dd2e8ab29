// "RSI Wilder" (class id 50): Wilder's relative strength index, its averages
// the simple averages of the first N changes and then smoothed by
// ((N - 1) x average + move) / N; the first N - 1 values of a walk are 0.
#include "indicators/internal/rsi.h"
#include "indicators/internal/walk.h"
#include "indicators/oscillators.h"

#include <new>

namespace {

// Turns close-to-close moves into an oscillator between 0 and 100. ComputeBlock creates a fresh
// state for each block and gives it to Walk with the warm-up rules, and Bar folds one bar at a
// time into the averages. The state depends on the previous close and the bar count, so bars must
// arrive oldest first.
constexpr int kWarmup = 200;
const char* const kValueNames[] = {"RSI Wilder", nullptr};

struct RsiWilderState : ll::PreviousClose {
    int n;
    int seen = 0;
    float up = 0, down = 0, value = 0;

    template <class B>
    OneVal Bar(const B& bar) {
        const float c = static_cast<float>(bar.close);
        const float d = c - close;
        close = c;
        const float upMove = d > 0 ? d : 0;
        const float downMove = d > 0 ? 0 : -d;
        ++seen;
        if (seen < n) {
            // Until bar n, up and down hold plain sums, not averages, and value stays 0.
            up += upMove;
            down += downMove;
        } else if (seen == n) {
            // Turns the sums into averages: with n = 14, thirteen moves are already summed and the
            // fourteenth is added before dividing. With n = 1 this branch takes the first bar.
            up = (up + upMove) / n;
            down = (down + downMove) / n;
        } else {
            up = ((n - 1) * up + upMove) / n;
            down = ((n - 1) * down + downMove) / n;
        }
        if (seen >= n) {
            // Averages of 2 up and 1 down give rs = 2 and a value of about 66.7.
            const float rs = down == 0 ? 0 : up / down;
            value = 100 - 100 / (1 + rs);
        }
        return {value};
    }
};

}  // namespace

RSIWilderIndicator::RSIWilderIndicator(IndicatorLibrary* owner) : rsiIndicator(owner) {
    constant = {1, 165, 14, 14, "Avg. Periods"};
}

Indicator* RSIWilderIndicator::build(IndicatorLibrary* library) {
    return new (std::nothrow) RSIWilderIndicator(library);
}

const char* RSIWilderIndicator::GetClassNameA() { return "RSI Wilder"; }
int RSIWilderIndicator::isA() { return 50; }
const char* const* RSIWilderIndicator::GetValueNames() { return kValueNames; }

int RSIWilderIndicator::ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut,
                                     int32_t* timesOut) {
    ll::WalkRules rules;
    rules.warmup = kWarmup;
    rules.carryHolidays = true;
    RsiWilderState state{};
    state.n = constant.value;
    return Walk(out, date, count, time, datesOut, timesOut, rules, state);
}
