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

// The rule date and the registers as a call of a field function at the day
// giving the value leaves them.
void LeftByLastCall(Machine& m, short day, float value) {
    Run().ruleDate = day;
    m.fpu = value;
    m.eax = static_cast<uint32_t>(RoundToInt(m.fpu));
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
    LeftByLastCall(m, last, lastValue);
}

// The window started periods back (w.From) and EachValue over it. A daily
// window of a function that only reads an indicator field gathers its days
// on the walk back to its start, so they are not looked up again.
template <class Visit>
void FromEachValue(Machine& m, uint32_t handle, Window& w, long long periodsBack, Visit visit) {
    constexpr int kMostDays = 256;
    int id = -1, index = 0;
    const int first = w.ticker->GetFirstData();
    if (periodsBack < 0 || periodsBack >= kMostDays || w.end < first || w.ticker->isWeekly() || !m.program ||
        !m.program->FieldCall(handle, m, id, index) || id < 0) {
        w.From(m, periodsBack);
        return EachValue(m, handle, w, visit);
    }
    short days[kMostDays];  // newest first
    int count = 0;
    w.start = DailyBack(*w.prices, first, w.end, static_cast<int>(periodsBack), m,
                        [&](int day) { days[count++] = static_cast<short>(day); });
    if (count == 0) return;
    BoundView* view = ReadableField(m, id);
    if (!view) {
        for (int k = count - 1; k >= 0; --k) {
            m.bound.trading = days[k];
            visit(UdfAt(m, handle, days[k]));
        }
        return;
    }
    short batch[kFieldDayBatch];
    float values[kFieldDayBatch];
    int n = 0;
    for (int k = count - 1; k >= 0;) {
        for (n = 0; n < kFieldDayBatch && k >= 0;) batch[n++] = days[k--];
        ReadFieldDays(m, *view, id, index, batch, n, values);
        for (int j = 0; j < n; ++j) visit(values[j]);
    }
    m.bound.trading = days[0];
    LeftByLastCall(m, days[0], values[n - 1]);
}

// Folds the function's values over the window days, periods - 1 back.
template <class Fold>
float Over(Machine& m, const uint32_t* a, Window& w, float initial, Fold fold) {
    float result = initial;
    FromEachValue(m, a[0], w, Int(a, 1) - 1LL, [&](float v) { result = fold(result, v); });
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
        bool seeded = false;
        float result = 0;
        FromEachValue(m, a[0], w, periods + 50LL, [&](float v) {
            result = seeded ? result * (1 - alpha) + alpha * v : v;
            seeded = true;
        });
        return result;
    });
}

}  // namespace ll::rules
