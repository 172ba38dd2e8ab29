// "Phase" (class id 22): (ST ESA / LT ESA - 1) x 100 at each bar, for value 1
// and for the expert-rating lines; a bar whose LT ESA is 0 keeps 0.
#include "indicators/channels.h"
#include "indicators/internal/barometers.h"
#include "indicators/internal/walk.h"

#include <new>

namespace {

constexpr int kShortEsaClass = 1, kLongEsaClass = 3;
const char* const kValueNames[] = {"Phase", nullptr};
constexpr ll::IndicatorFacts kFacts = {"Phase", 22, 5, 7, kValueNames};

struct PhaseState {
    static constexpr bool kReadsIndicators = true;
    Indicator* shortEsa;
    Indicator* longEsa;

    template <class B>
    TwoVal Bar(const B& bar) {
        const short day = ctbday(ll::DayOf(bar));
        const int32_t time = ll::TimeOf(bar);
        const float l1 = longEsa->GetUserValue1(day, time), l0 = longEsa->GetERValue(day, time);
        TwoVal v{};
        if (l1 != 0) v.value1 = (shortEsa->GetUserValue1(day, time) / l1 - 1) * 100;
        if (l0 != 0) v.value2 = (shortEsa->GetERValue(day, time) / l0 - 1) * 100;
        return v;
    }
};

}  // namespace

PhaseIndicator::PhaseIndicator(IndicatorLibrary* library) : Described(library, kFacts) {}

Indicator* PhaseIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) PhaseIndicator(library); }

int PhaseIndicator::NumConstants() { return 0; }

int PhaseIndicator::Barometer(short date, int32_t time) { return ll::ZeroLineBarometer(this, date, 5, time); }

int PhaseIndicator::ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) {
    BlockData::ComputeBlock(out, date, count, time, datesOut, timesOut);
    PhaseState state{library->GetIndicator(kShortEsaClass), library->GetIndicator(kLongEsaClass)};
    if (!state.shortEsa || !state.longEsa) return 0;
    ll::WalkRules rules;
    return Walk(out, date, count, time, datesOut, timesOut, rules, state);
}
