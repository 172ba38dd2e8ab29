// A rule of five field comparisons joined by AND at every date of 1,000
// tickers × 2,000 days. RTTRunRule is the interface's path; the executor run
// skips its name look-up; the baseline is a hand-written function making the
// same routine calls with the same arguments. The executor's share of a
// rule's run time is 1 - baseline / executor.
#include "bench/rules/fixture.h"
#include "bench/ticker/fixtures.h"
#include "market/ticker.h"
#include "rules/internal/builtins.h"
#include "rules/internal/state.h"
#include "rules/internal/symtab.h"
#include "rules/rtt.h"

#include <benchmark/benchmark.h>

namespace rulesbench {
namespace {

constexpr int kOpenTickers = 8;
constexpr char kRule[] =
    "r if [Close] > [ST MA] and [High] > [Low] and [Open] > [Low] and [Close] >= [Low] and [High] >= [Close].";

void Compile() {
    std::string text = kRule;
    if (!RTTCompile(nullptr, text.data())) std::abort();
}

// The same calls the compiled rule makes: each comparison reads its two
// fields and calls the comparison routine; AND stops at the first false.
int HandWritten(ll::rules::Machine& m) {
    static const int fields[5][2][2] = {
        {{0, 4}, {1, 1}}, {{0, 2}, {0, 3}}, {{0, 1}, {0, 3}}, {{0, 4}, {0, 3}}, {{0, 2}, {0, 4}}};
    static const int ops[5] = {274, 274, 274, 275, 275};
    const ll::rules::Routine field = ll::rules::BuiltinRoutine(ll::rules::kGetFieldVal);
    const ll::rules::Routine compare = ll::rules::BuiltinRoutine(ll::rules::kLogicalOp);
    m.data[1] = 0;
    for (int i = 0; i < 5; ++i) {
        uint32_t args[3];
        const uint32_t right[2] = {static_cast<uint32_t>(fields[i][1][0]), static_cast<uint32_t>(fields[i][1][1])};
        field(m, right);
        args[2] = ll::rules::FloatBits(static_cast<float>(m.fpu));
        const uint32_t left[2] = {static_cast<uint32_t>(fields[i][0][0]), static_cast<uint32_t>(fields[i][0][1])};
        field(m, left);
        args[1] = ll::rules::FloatBits(static_cast<float>(m.fpu));
        args[0] = static_cast<uint32_t>(ops[i]);
        compare(m, args);
        if (!m.eax) return 0;
    }
    return m.data[1] ? 0 : 1;
}

template <class Body>
void EveryTickerDate(benchmark::State& state, Body body) {
    Fixture& f = TheFixture();
    Compile();
    long holds = 0;
    for (auto _ : state) {
        for (int t = 0; t < kTickers; ++t) {
            RTTSetTicker(f.tickers[t % f.tickers.size()]);
            for (int d = 0; d < kDays; ++d) holds += body(static_cast<short>(f.first + d));
        }
    }
    benchmark::DoNotOptimize(holds);
    state.SetItemsProcessed(state.iterations() * kTickers * kDays);
    RTTSetTicker(nullptr);
}

void BM_RunRule(benchmark::State& state) {
    EveryTickerDate(state, [](short day) { return RTTRunRule(const_cast<char*>("r"), &day); });
}

void BM_Executor(benchmark::State& state) {
    ll::rules::RuleSet& rs = ll::rules::Rules();
    int entry = 0;
    EveryTickerDate(state, [&rs, &entry](short day) {
        if (day == TheFixture().first) entry = rs.symbols.Lookup("r")->value;
        ll::rules::Run().ruleDate = day;
        ll::rules::Machine m;
        ll::rules::RunRoutine(rs.program, rs.data.slots(), rs.data.capacity(), entry, m);
        return static_cast<int>(m.eax);
    });
}

void BM_HandWritten(benchmark::State& state) {
    uint32_t slots[2] = {};
    EveryTickerDate(state, [&slots](short day) {
        ll::rules::Run().ruleDate = day;
        ll::rules::Machine m;
        m.data = slots;
        m.dataSlots = 2;
        return HandWritten(m);
    });
}

BENCHMARK(BM_HandWritten)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Executor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RunRule)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

Fixture& TheFixture() {
    static Fixture* fixture = [] {
        auto* f = new Fixture;
        const tickerbench::TickerSet set =
            tickerbench::MakeTickers("rules", kOpenTickers, kDays, tickerbench::kFirstDay1999, true);
        f->first = tickerbench::kFirstDay1999;
        for (const std::string& symbol : set.symbols) {
            Ticker* t = GetTicker(symbol.c_str(), 1, static_cast<ClassType>(0));
            if (!t) std::abort();
            f->fields.Compute(t);
            f->tickers.push_back(t);
        }
        ll::SetRuleFieldSource(&f->fields);
        return f;
    }();
    return *fixture;
}

}  // namespace rulesbench
