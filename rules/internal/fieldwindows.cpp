// HiVal(, LoVal(, Val( and Slope( over an indicator field: arguments field
// id and value index, periods, start offset.
#include "rules/internal/calls.h"
#include "rules/internal/dates.h"
#include "rules/internal/resultcache.h"
#include "rules/internal/routines.h"

#include <cfloat>

namespace ll::rules {
namespace {

// The window of a field call, false (0 and the flag) without a library or
// when the indicator cannot be read for the ticker.
bool FieldWindow(Machine& m, const uint32_t* a, Window& w) {
    if (!WindowEnd(m, Int(a, 3), w)) return false;
    RunTime& rt = Run();
    if (rt.source->IsSelectable(rt.current, Int(a, 0))) return true;
    m.SetInvalid();
    return false;
}

float ValueAt(const uint32_t* a, short day) {
    RunTime& rt = Run();
    return rt.source->IndicatorValue(rt.current, Int(a, 0), day, Int(a, 1));
}

// The largest (smallest) value of the window, starting from the given one;
// ties keep the value held.
template <bool Highest>
float Extreme(Machine& m, const uint32_t* a, ResultCache& cache, float initial) {
    Window w;
    if (!FieldWindow(m, a, w)) return 0;
    const CacheKey key = BoundKey(m, w.ticker, a[0], a[1], a[2], w.end);
    return AsFloat(cache.Get(key, m, [&] {
        w.From(m, Int(a, 2) - 1LL);
        float result = initial;
        w.Each([&](short day) {
            const float v = ValueAt(a, day);
            if (Highest ? v > result : v < result) result = v;
        });
        return FloatBits(result);
    }));
}

}  // namespace

void HiVal(Machine& m, const uint32_t* a) {
    static ResultCache cache;
    GiveNumber(m, Extreme<true>(m, a, cache, 0.0f));
}

void LoVal(Machine& m, const uint32_t* a) {
    static ResultCache cache;
    GiveNumber(m, Extreme<false>(m, a, cache, FLT_MAX));
}

void Val(Machine& m, const uint32_t* a) {
    Window w;
    if (!FieldWindow(m, a, w)) return GiveNumber(m, 0);
    GiveNumber(m, ValueAt(a, DateBack(w.ticker, w.end, Int(a, 2), m)));
}

// The least-squares slope against x = 1, 2, ... n over the trading days,
// every sum a single-precision float; fewer than two days: 0 and the flag.
void SlopeOf(Machine& m, const uint32_t* a) {
    static ResultCache cache;
    Window w;
    if (!FieldWindow(m, a, w)) return GiveNumber(m, 0);
    const CacheKey key = BoundKey(m, w.ticker, a[0], a[1], a[2], w.end);
    GiveNumber(m, AsFloat(cache.Get(key, m, [&] {
                   w.From(m, Int(a, 2) - 1LL);
                   float n = 0, sx = 0, sy = 0, sxy = 0, sxx = 0;
                   w.Each([&](short day) {
                       const float y = ValueAt(a, day);
                       n += 1;
                       sx += n;
                       sy += y;
                       sxy += n * y;
                       sxx += n * n;
                   });
                   if (n < 2) {
                       m.SetInvalid();
                       return FloatBits(0);
                   }
                   const float slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
                   return FloatBits(slope);
               })));
}

}  // namespace ll::rules
