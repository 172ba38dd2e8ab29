// TickerRule( and TickerUDF(: a rule or function run for another ticker at
// the rule date, through the ticker cache and that ticker's own library.
#include "rules/internal/calls.h"
#include "rules/internal/dates.h"
#include "rules/internal/resultcache.h"
#include "rules/internal/routines.h"
#include "rules/internal/texts.h"
#include "rules/internal/tickercache.h"

#include "platform/base/asciicase.h"
#include "platform/base/fixedtext.h"

#include <cstring>

namespace ll::rules {
namespace {

// Runs the routine with the named ticker as the current one; the raw
// result (EAX for a rule, the number's bits for a function). Not found:
// 0 and the flag.
uint32_t ForTicker(Machine& m, const char* symbol, uint32_t handle, bool rule) {
    RunTime& rt = Run();
    const short day = rt.ruleDate;
    // The run's view of the bound ticker holds neither while another is current.
    auto run = [&] {
        m.bound = {};
        const uint32_t raw = rule ? static_cast<uint32_t>(RuleAt(m, handle, day)) : FloatBits(UdfAt(m, handle, day));
        m.bound = {};
        return raw;
    };
    Ticker* ticker = AcquireTicker(symbol);
    if (!ticker) {
        m.SetInvalid();
        return 0;
    }
    Ticker* bound = CurrentTicker();
    uint32_t result = 0;
    if (bound && std::strcmp(bound->GetName(), ticker->GetName()) == 0) {
        result = run();
    } else if (IndicatorLibrary* own = CachedLibrary(ticker)) {
        IndicatorLibrary* previous = rt.current;
        rt.current = own;
        result = run();
        rt.current = previous;
    } else if (rt.current && rt.source) {
        rt.source->SetTicker(rt.current, ticker);
        result = run();
        rt.source->SetTicker(rt.current, bound);
    } else {
        m.SetInvalid();
    }
    ReleaseTicker(ticker);
    return result;
}

uint32_t Cached(Machine& m, const uint32_t* a, ResultCache& cache, bool rule) {
    const char* symbol = TextOf(m, a[0]);
    CacheKey key{};
    key.program = m.program;
    key.library = Run().current;
    key.args[0] = a[1];
    key.date = Run().ruleDate;
    ll::CopyText(key.ticker, ll::AsciiLowerText(symbol ? symbol : ""));
    return cache.Get(key, m, [&] { return ForTicker(m, symbol, a[1], rule); });
}

}  // namespace

void TickerRule(Machine& m, const uint32_t* a) {
    static ResultCache cache;
    GiveInteger(m, static_cast<int32_t>(Cached(m, a, cache, true)));
}

void TickerUdf(Machine& m, const uint32_t* a) {
    static ResultCache cache;
    GiveNumber(m, AsFloat(Cached(m, a, cache, false)));
}

}  // namespace ll::rules
