// "VA Pct" (class id 30): the volume-weighted close location of the last N
// bars in percent, with the user's N as value 1 and the built-in 21 as the
// expert-rating value. Two windows of running sums over a ring of the bars.
#include "indicators/internal/barometers.h"
#include "indicators/internal/volumebars.h"
#include "indicators/internal/walk.h"
#include "indicators/volume.h"

#include <algorithm>
#include <new>
#include <type_traits>

namespace {

constexpr int kRing = 61;  // the most bars a window covers, and one
const char* const kValueNames[] = {"VA Pct", nullptr};
constexpr ll::IndicatorFacts kFacts = {"VA Pct", 30, 5, 7, kValueNames};

// Close location: where the close stands in the bar's range, -1..1.
template <class B>
float CloseLocation(const B& bar) {
    const float h = static_cast<float>(bar.high), l = static_cast<float>(bar.low), c = static_cast<float>(bar.close);
    return h == l ? 0 : ((c - l) - (h - c)) / (h - l);
}

struct Window {
    int n;
    float weighted = 0, volume = 0;
    float Percent() const { return volume == 0 ? 0 : weighted / volume * 100; }
};

template <class Volume>
struct VaPctState {
    Volume volume;
    Window user, builtIn;
    float weighted[kRing] = {}, volumes[kRing] = {};
    int seen = 0;

    // Adds the newest bar at ring position `seen`; a window drops the bar N back.
    void Move(Window& w, float cv, float v) {
        w.weighted += cv;
        w.volume += v;
        if (seen >= w.n) {
            const int old = (seen - w.n) % kRing;
            w.weighted -= weighted[old];
            w.volume -= volumes[old];
        }
    }
    template <class B>
    TwoVal Bar(const B& bar) {
        const float v = volume(bar);
        const float cv = CloseLocation(bar) * v;
        weighted[seen % kRing] = cv;
        volumes[seen % kRing] = v;
        Move(user, cv, v);
        Move(builtIn, cv, v);
        ++seen;
        return {user.Percent(), builtIn.Percent()};
    }
};

}  // namespace

VaPctIndicator::VaPctIndicator(IndicatorLibrary* library) : Described(library, kFacts) {
    constant = {1, 60, 21, 21, "Periods"};
}

Indicator* VaPctIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) VaPctIndicator(library); }

int VaPctIndicator::Barometer(short date, int32_t time) { return ll::ZeroLineBarometer(this, date, 5, time); }

int VaPctIndicator::ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) {
    ll::BarVolume volume;
    if (library->GetLibType() == 0) volume.Bind(library->GetTicker());
    ll::WalkRules rules;
    rules.warmup = std::max(constant.value, constant.defaultValue) + 1;
    rules.skipLeadingHolidays = true;
    rules.endBound = true;
    return ll::WithBarVolume(volume, [&](const auto& barVolume) {
        VaPctState<std::decay_t<decltype(barVolume)>> state{};
        state.volume = barVolume;
        state.user.n = constant.value;
        state.builtIn.n = constant.defaultValue;
        return Walk(out, date, count, time, datesOut, timesOut, rules, state);
    });
}
