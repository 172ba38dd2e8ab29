// The windows over a user-defined function (arguments the function's
// handle, periods, start offset): its highest, lowest and summed values,
// its value periods back, and its simple and exponential averages. The rule
// date is set to each day visited and restored afterwards.
#include "rules/internal/calls.h"
#include "rules/internal/dates.h"
#include "rules/internal/fieldread.h"
#include "rules/internal/resultcache.h"
#include "rules/internal/routines.h"

#include <cfloat>

namespace ll::rules {
namespace {

// Runs the evaluation of a function window through its cache, with the
// window's end set; 0 and the flag without a bound ticker.
template <class Evaluate>
void UdfWindow(Machine& m, const uint32_t* a, ResultCache& cache, Evaluate evaluate) {
    Window w;
    if (!WindowEnd(m, Int(a, 2), w)) return GiveNumber(m, 0);
    RunTime& rt = Run();
    const short ruleDate = rt.ruleDate;
    const CacheKey key = BoundKey(m, w.ticker, a[0], a[1], 0, w.end);
    const float result = AsFloat(cache.Get(key, m, [&] { return FloatBits(evaluate(w)); }));
    rt.ruleDate = ruleDate;
    GiveNumber(m, result);
}

// Visits the function's value at each window day, oldest first, as UdfAt
// gives it there. A function that only reads an indicator field is read a
// batch of days at a time without running its code; the rule date and the
// registers are left as its last call leaves them.
template <class Visit>
void EachValue(Machine& m, uint32_t handle, const Window& w, Visit visit) {
    int id = -1, index = 0;
    if (!m.program || !m.program->FieldCall(handle, m, id, index) || id < 0)
        return w.EachKnown(m, [&](short day) { visit(UdfAt(m, handle, day)); });
    BoundView* view = nullptr;
    bool checked = false;
    short days[kFieldDayBatch];
    float values[kFieldDayBatch];
    int held = 0;
    short last = 0;
    float lastValue = 0;
    auto flush = [&] {
        ReadFieldDays(m, *view, id, index, days, held, values);
        for (int k = 0; k < held; ++k) visit(values[k]);
        lastValue = values[held - 1];
        held = 0;
    };
    w.EachKnown(m, [&](short day) {
        if (!checked) {
            view = ReadableField(m, id);
            checked = true;
        }
        if (!view) return visit(UdfAt(m, handle, day));
        days[held++] = last = day;
        if (held == kFieldDayBatch) flush();
    });
    if (!view) return;
    if (held) flush();
    Run().ruleDate = last;
    m.fpu = lastValue;
    m.eax = static_cast<uint32_t>(RoundToInt(m.fpu));
}

// Folds the function's values over the window days, periods - 1 back.
template <class Fold>
float Over(Machine& m, const uint32_t* a, Window& w, float initial, Fold fold) {
    w.From(m, Int(a, 1) - 1LL);
    float result = initial;
    EachValue(m, a[0], w, [&](float v) { result = fold(result, v); });
    return result;
}

}  // namespace

void HighResult(Machine& m, const uint32_t* a) {
    static ResultCache cache;
    UdfWindow(m, a, cache,
              [&](Window& w) { return Over(m, a, w, 0.0f, [](float r, float v) { return v > r ? v : r; }); });
}

void LowResult(Machine& m, const uint32_t* a) {
    static ResultCache cache;
    UdfWindow(m, a, cache,
              [&](Window& w) { return Over(m, a, w, FLT_MAX, [](float r, float v) { return v < r ? v : r; }); });
}

void Sum(Machine& m, const uint32_t* a) {
    static ResultCache cache;
    UdfWindow(m, a, cache, [&](Window& w) { return Over(m, a, w, 0.0f, [](float r, float v) { return r + v; }); });
}

// The sum divided by the periods asked for, not by the days found; 0
// periods give 0, as a division by zero does.
void SimpleAvg(Machine& m, const uint32_t* a) {
    static ResultCache cache;
    UdfWindow(m, a, cache, [&](Window& w) {
        const float sum = Over(m, a, w, 0.0f, [](float r, float v) { return r + v; });
        const int periods = Int(a, 1);
        return periods == 0 ? 0.0f : sum / static_cast<float>(periods);
    });
}

void ValResult(Machine& m, const uint32_t* a) {
    static ResultCache cache;
    UdfWindow(m, a, cache, [&](Window& w) { return UdfAt(m, a[0], DateBack(w.ticker, w.end, Int(a, 1), m)); });
}

// Seeded with the first value, 50 periods before the window so the average
// settles; periods below 0 give 0 and the flag.
void ExpAvg(Machine& m, const uint32_t* a) {
    static ResultCache cache;
    UdfWindow(m, a, cache, [&](Window& w) {
        const int periods = Int(a, 1);
        if (periods < 0) {
            m.SetInvalid();
            return 0.0f;
        }
        const float alpha = 2.0f / (static_cast<float>(periods) + 1);
        w.From(m, periods + 50LL);
        bool seeded = false;
        float result = 0;
        EachValue(m, a[0], w, [&](float v) {
            result = seeded ? result * (1 - alpha) + alpha * v : v;
            seeded = true;
        });
        return result;
    });
}

}  // namespace ll::rules
