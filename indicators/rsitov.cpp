// "RSI TOV" (class id 25): a relative strength index whose up average moves
// only on up bars and whose down average only on down or unchanged bars, so a
// series that only rises reads 0 (its down average stays 0).
#include "indicators/internal/averages.h"
#include "indicators/internal/rsi.h"
#include "indicators/internal/walk.h"
#include "indicators/oscillators.h"

#include <new>

namespace {

constexpr int kWarmup = 200;
const char* const kValueNames[] = {"RSI TOV", nullptr};

struct RsiTovState : ll::PreviousClose {
    float a;
    float up = 0, down = 0;

    template <class B>
    OneVal Bar(const B& bar) {
        const float c = static_cast<float>(bar.close);
        const float d = c - close;
        if (d > 0)
            up = a * d + (1 - a) * up;
        else
            down = (1 - a) * down - a * d;
        close = c;
        const float rs = down == 0 ? 0 : up / down;
        return {100 - 100 / (1 + rs)};
    }
};

}  // namespace

RSITOVIndicator::RSITOVIndicator(IndicatorLibrary* owner) : rsiIndicator(owner) {
    constant = {1, 165, 7, 7, "Avg. Periods"};
}

Indicator* RSITOVIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) RSITOVIndicator(library); }

const char* RSITOVIndicator::GetClassNameA() { return "RSI TOV"; }
int RSITOVIndicator::isA() { return 25; }
const char* const* RSITOVIndicator::GetValueNames() { return kValueNames; }

int RSITOVIndicator::ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut,
                                  int32_t* timesOut) {
    ll::WalkRules rules;
    rules.warmup = kWarmup;
    rules.carryHolidays = true;
    RsiTovState state{};
    state.a = ll::ExponentialAverage::Alpha(constant.value);
    return Walk(out, date, count, time, datesOut, timesOut, rules, state);
}
