// Screening a demo database of 10,000 stocks × 8 years with a rule of a
// field window and a rule window, against reading the same price files
// whole with read(2) and beside the same binds made without the rule
// library; the same rule at every date of 1,000 of them through
// RTTRunRule against a hand-written function making the same built-in
// calls; and a custom indicator of a 50-day average read at every bar of a
// 5,000-bar ticker against a hand-written loop over the same library.
#include "bench/support/demohome.h"
#include "indicators/library.h"
#include "market/calendar.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/ticker.h"
#include "rules/internal/builtins.h"
#include "rules/internal/routines.h"
#include "rules/internal/state.h"
#include "rules/rtt.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr char kRules[] =
    "up if [Close] > Val([Close], 1). r if [Close] > HiVal([Close], 20, 1) and CountOf(up, 10) > 6.";
constexpr int kEveryDateTickers = 1000;
constexpr int kCustomBars = 5000;
constexpr int kAverage = 50;

struct Demo {
    std::string home;
    std::vector<std::string> symbols, files;
};

Demo Build() {
    Demo demo;
    demo.home =
        llbench::MakeDemoHome("llrulesbench", {"--stocks", "10000", "--years", "8", "--seed", "7"}, 2026, 11, 30);
    std::vector<std::string> stems;
    for (const auto& entry : fs::recursive_directory_iterator(demo.home))
        if (entry.path().extension() == ".dta") stems.push_back(entry.path().stem().string());
    std::sort(stems.begin(), stems.end());
    MasterList master;
    for (const std::string& stem : stems) {
        SymDesc r{};
        std::strncpy(r.ticker, stem.c_str(), 8);
        if (!master.FindTicker(&r) || r.classType != ctStock) continue;
        demo.symbols.push_back(stem);
        demo.files.push_back(FullPath(ctStock, r.ticker, r.path[0] ? r.path : nullptr));
    }
    return demo;
}

const Demo& TheDemo() {
    static const Demo demo = Build();
    return demo;
}

void CompileRules() {
    std::string text = kRules;
    if (!RTTCompile(nullptr, text.data())) std::abort();
}

// Baseline: every stock's price file read whole.
void BM_ReadFiles(benchmark::State& state) {
    const Demo& demo = TheDemo();
    std::vector<char> buffer(1 << 20);
    long bytes = 0;
    for (auto _ : state) {
        for (const std::string& file : demo.files) {
            const int fd = open(file.c_str(), O_RDONLY);
            if (fd < 0) std::abort();
            for (ssize_t n; (n = read(fd, buffer.data(), buffer.size())) > 0;) bytes += n;
            close(fd);
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(demo.files.size()));
}

// Each stock bound by name and, unless only binding is measured, the rule
// run once, at its last date.
void Screen(benchmark::State& state, bool run) {
    const Demo& demo = TheDemo();
    CompileRules();
    long holds = 0;
    for (auto _ : state) {
        for (const std::string& symbol : demo.symbols) {
            std::string name = symbol;
            RTTSetTickerByName(name.data(), 0);
            Ticker* t = RTTGetActiveTicker();
            if (!t) continue;
            short day = t->GetLastData();
            holds += run ? RTTRunRule(const_cast<char*>("r"), &day) : day;
        }
    }
    RTTSetTicker(nullptr);
    benchmark::DoNotOptimize(holds);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(demo.symbols.size()));
}

void BM_BindOnly(benchmark::State& state) { Screen(state, false); }
void BM_Screen(benchmark::State& state) { Screen(state, true); }

// The same opens and binds made straight through an indicator library, as
// RTTSetTickerByName makes them: the bind's cost without the rule library's
// own per-ticker work.
void BM_LibraryBindOnly(benchmark::State& state) {
    const Demo& demo = TheDemo();
    IndicatorLibrary library;
    long days = 0;
    for (auto _ : state) {
        Ticker* previous = nullptr;
        for (const std::string& symbol : demo.symbols) {
            Ticker* t = GetTicker(symbol.c_str(), TICKER_READ, static_cast<ClassType>(0));
            if (!t) continue;
            t->SetWeeklyOnly(0);
            delete previous;
            previous = t;
            library.SetTicker(t);
            days += t->GetLastData();
        }
        library.SetTicker(nullptr);
        delete previous;
    }
    benchmark::DoNotOptimize(days);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(demo.symbols.size()));
}

// The same rule at every date of each ticker.
template <class Body>
void EveryDate(benchmark::State& state, Body body) {
    const Demo& demo = TheDemo();
    CompileRules();
    long holds = 0, dates = 0;
    for (auto _ : state) {
        for (int k = 0; k < kEveryDateTickers; ++k) {
            std::string name = demo.symbols[static_cast<size_t>(k) % demo.symbols.size()];
            RTTSetTickerByName(name.data(), 0);
            Ticker* t = RTTGetActiveTicker();
            if (!t) continue;
            for (int d = t->GetFirstData(); d <= t->GetLastData(); ++d, ++dates) holds += body(static_cast<short>(d));
        }
    }
    RTTSetTicker(nullptr);
    benchmark::DoNotOptimize(holds);
    state.SetItemsProcessed(dates);
}

void BM_EveryDateRunRule(benchmark::State& state) {
    EveryDate(state, [](short day) { return RTTRunRule(const_cast<char*>("r"), &day); });
}

// The calls the compiled r makes: the field, HiVal(, the comparison, and
// (the first being true) CountOf( of the compiled up and its comparison.
void BM_EveryDateHandWritten(benchmark::State& state) {
    using namespace ll::rules;
    RuleSet& rs = Rules();
    uint32_t stack[1024];
    int close = -1, up = -1;
    EveryDate(state, [&](short day) {
        if (close < 0) {
            close = rs.symbols.Lookup("[Close]")->field->indicatorId;
            up = rs.symbols.Lookup("up")->value;
        }
        Run().reportDate = Run().ruleDate = day;
        Machine m;
        m.data = rs.data.slots();
        m.dataSlots = static_cast<uint32_t>(rs.data.capacity());
        m.program = &rs.program;
        m.stack = stack;
        m.sp = 1000;
        m.data[1] = 0;
        const uint32_t field[2] = {static_cast<uint32_t>(close), 1};
        BuiltinRoutine(kGetFieldVal)(m, field);
        const float value = static_cast<float>(m.fpu);
        const uint32_t window[4] = {static_cast<uint32_t>(close), 1, 20, 1};
        HiVal(m, window);
        uint32_t compare[3] = {274, FloatBits(value), FloatBits(static_cast<float>(m.fpu))};
        BuiltinRoutine(kLogicalOp)(m, compare);
        if (!m.eax) return 0;
        const uint32_t count[3] = {kRoutineHandle | static_cast<uint32_t>(up), 10, 0};
        CountOf(m, count);
        compare[1] = FloatBits(static_cast<float>(m.fpu));
        compare[2] = FloatBits(6.0f);
        BuiltinRoutine(kLogicalOp)(m, compare);
        return m.eax && !m.data[1] ? 1 : 0;
    });
}

// A 5,000-bar ticker and a custom indicator over it.
Ticker* CustomTicker() {
    static Ticker* ticker = [] {
        TheDemo();
        const short first = static_cast<short>(GetDosDate() - kCustomBars - 20);
        {
            std::unique_ptr<Ticker> t(new Ticker("CUST5K", TICKER_CREATE, ctStock, nullptr, 0));
            t->SetFirstData(first);
            t->SetActiveStatus(1);
            VPriceArray& prices = t->GetPriceArray();
            for (int i = 0; i < kCustomBars; ++i) {
                tagPriceData& r = prices[static_cast<short>(first + i)];
                r.open = r.high = r.low = r.close = 100 + 0.25f * (i % 37);
                r.volume = 1000;
            }
            t->SetLastData(static_cast<short>(first + kCustomBars - 1));
        }
        std::string rwk = "QUAM";
        const std::string text = "v is [Close]. s is SimpleAvg(v, 50).";
        for (uint32_t v : {0u, static_cast<uint32_t>(text.size())})
            for (int i = 0; i < 4; ++i) rwk += static_cast<char>(v >> (8 * i));
        std::ofstream(TheDemo().home + "avg.rwk", std::ios::binary) << rwk << text;
        std::string def(4 + 428, '\0');
        def[0] = 2;
        def[4 + 4] = 4;  // plot class: s1, s2
        std::memcpy(def.data() + 4 + 16, "avg.rwk", 7);
        std::memcpy(def.data() + 4 + 271, "Avg50", 5);
        std::memcpy(def.data() + 4 + 288, "s", 1);
        std::memcpy(def.data() + 4 + 352, "v", 1);
        std::ofstream(TheDemo().home + "rwkind.def", std::ios::binary) << def;
        return GetTicker("CUST5K", 1, static_cast<ClassType>(0));
    }();
    return ticker;
}

void BM_CustomIndicator(benchmark::State& state) {
    Ticker* t = CustomTicker();
    IndicatorLibrary library;
    double total = 0;
    for (auto _ : state) {
        library.SetTicker(t);
        Indicator* custom = library.GetIndicator(kFirstCustomId);
        for (int d = t->GetFirstData(); d <= t->GetLastData(); ++d)
            total += custom->GetUserValue1(static_cast<short>(d));
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kCustomBars);
}

// The same averages by hand: at each trading bar the 50 trading days back
// from it (fewer at the start) of the Close indicator, over 50.
void BM_CustomHandWritten(benchmark::State& state) {
    Ticker* t = CustomTicker();
    IndicatorLibrary library;
    double total = 0;
    for (auto _ : state) {
        library.SetTicker(t);
        Indicator* close = library.GetIndicator(61);
        VPriceArray& prices = t->GetPriceArray();
        const int first = t->GetFirstData();
        float last = 0;
        for (int d = first; d <= t->GetLastData(); ++d) {
            if (prices[static_cast<short>(d)].weekday != 7) {
                float sum = 0;
                int days = 0;
                for (int k = d; k >= first && days < kAverage; --k) {
                    if (prices[static_cast<short>(k)].weekday == 7) continue;
                    sum += close->GetValue(static_cast<short>(k), 1);
                    ++days;
                }
                last = sum / kAverage;
            }
            total += last;
        }
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kCustomBars);
}

BENCHMARK(BM_ReadFiles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LibraryBindOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BindOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Screen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EveryDateHandWritten)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EveryDateRunRule)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CustomHandWritten)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CustomIndicator)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
