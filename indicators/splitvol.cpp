// "SplitVol" (class id 53): each bar's volume, negative when its close is
// below the previous bar's (an unchanged close counts as rising). No warm-up:
// the first bar of a block is compared with the bar one bar before it.
#include "indicators/internal/barometers.h"
#include "indicators/internal/rsi.h"
#include "indicators/internal/volumebars.h"
#include "indicators/internal/walk.h"
#include "indicators/volume.h"

#include <new>
#include <type_traits>

namespace {

const char* const kValueNames[] = {"SplitVol", nullptr};
constexpr ll::IndicatorFacts kFacts = {"SplitVol", 53, 2, 7, kValueNames};

template <class Volume>
struct SplitVolState : ll::PreviousClose {
    Volume volume;

    template <class B>
    OneVal Bar(const B& bar) {
        const float v = volume(bar);
        const float c = static_cast<float>(bar.close);
        const float value = close > c ? -v : v;
        close = c;
        return {value};
    }
};

}  // namespace

SplitVolIndicator::SplitVolIndicator(IndicatorLibrary* library) : Described(library, kFacts) {}

Indicator* SplitVolIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) SplitVolIndicator(library); }

int SplitVolIndicator::NumConstants() { return 0; }

int SplitVolIndicator::Barometer(short date, int32_t time) { return ll::ZeroLineBarometer(this, date, 5, time); }

int SplitVolIndicator::ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut,
                                    int32_t* timesOut) {
    ll::BarVolume volume;
    if (library->GetLibType() == 0) volume.Bind(library->GetTicker());
    ll::WalkRules rules;
    rules.carryHolidays = true;
    return ll::WithBarVolume(volume, [&](const auto& barVolume) {
        SplitVolState<std::decay_t<decltype(barVolume)>> state{};
        state.volume = barVolume;
        return Walk(out, date, count, time, datesOut, timesOut, rules, state);
    });
}
