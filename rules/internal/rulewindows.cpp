// ScanAny( and CountOf(: a rule run on each day of a window (arguments the
// rule's handle, periods, start offset).
#include "rules/internal/calls.h"
#include "rules/internal/dates.h"
#include "rules/internal/resultcache.h"
#include "rules/internal/routines.h"

namespace ll::rules {

// The latest window day on which the rule holds, the rule date left there;
// none: no date, the rule date back at the report date.
void ScanAny(Machine& m, const uint32_t* a) {
    static ResultCache cache;
    RunTime& rt = Run();
    rt.ruleDate = rt.reportDate;
    const short remembered = rt.ruleDate;
    Window w;
    if (!WindowEnd(m, Int(a, 2), w)) return GiveInteger(m, kNoDate);
    const CacheKey key = BoundKey(m, w.ticker, a[0], a[1], 0, w.end);
    const int32_t found = static_cast<int32_t>(cache.Get(key, m, [&] {
        w.From(m, Int(a, 1) - 1LL);
        for (int day = w.end; day >= w.start; day -= w.step)
            if (w.Trading(day) && RuleAt(m, a[0], day) != 0) return static_cast<uint32_t>(day);
        return static_cast<uint32_t>(static_cast<int32_t>(kNoDate));
    }));
    rt.ruleDate = found == kNoDate ? remembered : static_cast<short>(found);
    GiveInteger(m, found);
}

// The number of window days on which the rule holds; the rule date restored.
void CountOf(Machine& m, const uint32_t* a) {
    static ResultCache cache;
    RunTime& rt = Run();
    Window w;
    if (!WindowEnd(m, Int(a, 2), w)) return GiveNumber(m, 0);
    const short ruleDate = rt.ruleDate;
    const CacheKey key = BoundKey(m, w.ticker, a[0], a[1], 0, w.end);
    const float count = AsFloat(cache.Get(key, m, [&] {
        w.From(m, Int(a, 1) - 1LL);
        float n = 0;
        w.Each([&](short day) { n += RuleAt(m, a[0], day) != 0; });
        return FloatBits(n);
    }));
    rt.ruleDate = ruleDate;
    GiveNumber(m, count);
}

}  // namespace ll::rules
