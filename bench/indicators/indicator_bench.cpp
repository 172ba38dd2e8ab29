// Each indicator over a 10,000-bar daily ticker: a bind and every bar read
// forward, and a cold chart scroll (a fresh bind, then 250-bar windows from
// the end back by 120 bars), in ns per bar of the ticker, beside the faster
// of the reference libraries' twins over the same bars as doubles (with the
// largest relative difference from them after the warm-up) and a plain
// summing loop over the closes as the floor. Then binds of one kind with a
// "stocks.prf", read again at every bind and kept parsed, beside binds
// without the file. The cumulative indexes also read last block first, "RS
// Tkr" per block beside opening its comparison alone, "PtFig" and ZigZag
// building their lists. The summary prints the ratios.
#include "bench/indicators/benchhome.h"
#include "bench/indicators/twins.h"
#include "indicators/library.h"
#include "market/calendar.h"
#include "market/datetext.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace indicatorbench {
namespace {

struct Case {
    const char* name;
    int classId;
    std::vector<int> constants;  // empty: the built-in ones
    bool secondValue = false;    // the twin's line is value 2 (SK-SD's SK)
    double differenceScale = 0;  // nonzero: bar-to-bar changes compared, the twin's times this
    bool future = false;         // over the future "FUTR" (open interest)
    bool cumulative = false;     // also read last block first
};

const Case kCases[] = {
    {"ST MA", 11, {}},
    {"IT MA", 12, {}},
    {"LT MA", 13, {}},
    {"ST ESA at 12", 1, {12}},
    {"IT ESA at 30", 2, {30}},
    {"LT ESA at 60", 3, {60}},
    {"Upper BB", 34, {}},
    {"Lower BB", 35, {}},
    {"Upper MA", 36, {}},
    {"Lower MA", 37, {}},
    {"Upper ESA", 39, {}},
    {"Lower ESA", 40, {}},
    {"Upper TOV", 42, {}},
    {"Lower TOV", 43, {}},
    {"RSI TOV", 25, {}},
    {"RSI Wilder", 50, {}},
    {"Stochastic", 27, {}},
    {"SK-SD", 26, {}, true},
    {"High", 9, {}},
    {"Low", 10, {}},
    {"Volatility", 54, {}},
    {"MACD", 14, {}},
    {"MACD Osc", 15, {}},
    {"Close", 61, {}},
    {"Velocity", 58, {}},
    {"Volume ESA at 30", 31, {30}, true},
    {"OpenInt ESA at 30", 46, {30}, true, 0, true},
    {"Vol Osc", 51, {}},
    {"SVMA", 44, {}},
    {"SplitVol", 53, {}},
    {"VA Pct", 30, {}},
    {"OBV", 20, {}, false, 0.001, false, true},
    {"AcmDis", 52, {}, false, 0.001, false, true},
    {"MnyFlow", 16, {}, false, 0, false, true},
    {"P-Vol", 23, {}, false, 0, false, true},
    {"N-Vol", 24, {}},
    {"VP Trend", 45, {}},
    {"ADX", 7, {}},
    {"ADXR", 7, {}, true},
    {"DirMov", 8, {}},
    {"ADX Rate", 59, {}},
    {"CCI", 57, {}},
    {"TCI", 48, {}},
    {"Phase", 22, {}},
    {"MF RSI", 17, {}},
    {"MF OSC", 18, {}},
    {"OBV Pct", 21, {}},
};

Indicator* Bound(IndicatorLibrary& library, const Case& c) {
    library.SetTicker(c.future ? Home().future : Home().ticker);
    Indicator* indicator = library.GetIndicator(c.classId);
    if (!c.constants.empty()) {
        Constant k[kMaxConstants];
        indicator->GetConstant(k);
        for (size_t i = 0; i < c.constants.size(); ++i) k[i].value = c.constants[i];
        indicator->SetConstant(k);
    }
    return indicator;
}

void PerBar(benchmark::State& state) {
    state.counters["ns/bar"] = benchmark::Counter(
        static_cast<double>(kBars), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Bars [from, to) read in turn after a fresh bind: the whole history
// forward, or the windows a chart scrolled back from the end shows.
struct Window {
    int from, to;
};

std::vector<Window> WholeHistory() { return {{Home().first, Home().last + 1}}; }

// The blocks of 240 bars from the last one back, each read whole.
std::vector<Window> LastBlockFirst() {
    std::vector<Window> windows;
    for (int from = Home().first + (kBars - 1) / 240 * 240; from >= Home().first; from -= 240)
        windows.push_back({from, std::min<int>(from + 240, Home().last + 1)});
    return windows;
}

std::vector<Window> ScrolledBack() {
    std::vector<Window> windows;
    for (int end = Home().last + 1; end > Home().first; end -= 120)
        windows.push_back({std::max<int>(Home().first, end - 250), end});
    return windows;
}

// Reads each window's values 1 and 2 into two lines, as a caller of the
// library fills its points (the rules' field values, a chart's pens) and as
// a twin fills its line: every value stored in its own place, so no bar's
// read waits on the one before it, and the lines handed on once a window.
void Read(benchmark::State& state, const Case& c, const std::vector<Window>& windows) {
    IndicatorLibrary library;
    int longest = 0;
    for (const Window& w : windows) longest = std::max(longest, w.to - w.from);
    std::vector<float> line1(longest), line2(longest);
    for (auto _ : state) {
        Indicator* indicator = Bound(library, c);
        for (const Window& w : windows) {
            for (int d = w.from, k = 0; d < w.to; ++d, ++k) {
                line1[k] = indicator->GetUserValue1(static_cast<short>(d));
                line2[k] = indicator->GetUserValue2(static_cast<short>(d));
            }
            benchmark::DoNotOptimize(line1.data());
            benchmark::DoNotOptimize(line2.data());
        }
    }
    PerBar(state);
}

// The largest difference of the library's values from the twin's after the
// warm-up, relative to the twin's value (at least 1).
double LargestDifference(const Case& c, const std::vector<double>& line) {
    const BenchHome& home = Home();
    IndicatorLibrary library;
    Indicator* indicator = Bound(library, c);
    auto mine = [&](size_t i) -> double {
        return c.secondValue ? indicator->GetUserValue2(home.day[i]) : indicator->GetUserValue1(home.day[i]);
    };
    double largest = 0;
    for (size_t i = 300; i < line.size(); ++i) {
        if (std::isnan(line[i])) continue;
        double a = mine(i), b = line[i];
        if (c.differenceScale != 0) {
            a -= mine(i - 1);
            b = (b - line[i - 1]) * c.differenceScale;
        }

        largest = std::max(largest, std::fabs(a - b) / std::max(1.0, std::fabs(b)));
    }
    return largest;
}

// The twin rows' largest differences by run name, kept beside the counters
// (which every row must share for the CSV output) for the summary.
std::map<std::string, double>& Differences() {
    static std::map<std::string, double> differences;
    return differences;
}

void Reference(benchmark::State& state, const Case& c, TwinFn twin, const std::string& run) {
    const BenchHome& home = Home();
    std::vector<double> line;
    for (auto _ : state) {
        twin(home, line);
        benchmark::DoNotOptimize(line.data());
    }
    PerBar(state);
    Differences()[run] = LargestDifference(c, line);
}

void Floor(benchmark::State& state) {
    const BenchHome& home = Home();
    for (auto _ : state) {
        double sum = 0;
        for (double c : home.close) sum += c;
        benchmark::DoNotOptimize(sum);
    }
    PerBar(state);
}

// "RS Tkr" block by block (each block opens and closes the comparison),
// beside opening and closing the comparison alone; the summary gives both per
// block.
constexpr int kBlocks = (kBars + 239) / 240;

void RelativeStrengthBlocks(benchmark::State& state) {
    IndicatorLibrary library;
    library.SetTicker(Home().ticker);
    Indicator* rs = library.GetIndicator(32);
    for (auto _ : state) {
        rs->Reset();
        float sum = 0;
        for (int from = Home().first; from <= Home().last; from += 240)
            sum += rs->GetUserValue1(static_cast<short>(from));
        benchmark::DoNotOptimize(sum);
    }
}

void ComparisonOpens(benchmark::State& state) {
    for (auto _ : state)
        for (int k = 0; k < kBlocks; ++k) {
            Ticker* comparison = GetTicker("COMP", TICKER_READ, ctUndefined);
            benchmark::DoNotOptimize(comparison->GetPriceArray()[Home().first].close);
            delete comparison;
        }
}

// "PtFig" building its 24 months of columns, per bar of those months; ZigZag
// building its pivots over the whole history and reading every bar.
void PointAndFigureMonths(benchmark::State& state) {
    IndicatorLibrary library;
    library.SetTicker(Home().ticker);
    Indicator* pf = library.GetIndicator(38);
    for (auto _ : state) pf->SetDate(Home().first, Home().last);
    // The business days from the first of the month 24 months back.
    int day = 0, month = 0, year = 0;
    j_to_dmy(cfbday(Home().last), &day, &month, &year);
    const double bars = Home().last - ctbday(static_cast<short>(dmy_to_j(1, month, year - 2))) + 1;
    state.counters["ns/bar"] =
        benchmark::Counter(bars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ZigZagHistory(benchmark::State& state) {
    IndicatorLibrary library;
    library.SetTicker(Home().ticker);
    Indicator* zigzag = library.GetIndicator(49);
    for (auto _ : state) {
        zigzag->SetDate(Home().first, Home().last);
        float sum = 0;
        for (int d = Home().first; d <= Home().last; ++d) sum += zigzag->GetUserValue1(static_cast<short>(d));
        benchmark::DoNotOptimize(sum);
    }
    PerBar(state);
}

// Binds with the kind's preference file absent, changed a moment ago (so
// every bind reads it again) or long unchanged (so its parse is kept).
enum class PrefFile { Absent, Fresh, Settled };

void Bind(benchmark::State& state, PrefFile file) {
    const std::string path = Home().dir + "stocks.prf";
    IndicatorLibrary library;
    unlink(path.c_str());
    if (file != PrefFile::Absent) {
        library.SetTicker(Home().ticker);
        library.SaveTkrPrefs();
        // A time in the future is never settled; one an hour ago is.
        const timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) + (file == PrefFile::Fresh ? 3600 : -3600), 0}};
        utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
    AgeFolder(Home().dir);
    for (auto _ : state) library.SetTicker(Home().ticker);
    unlink(path.c_str());
}

// Prints, after the usual table, each case's ns per bar beside the faster
// twin's as ratios. With repetitions a case's median stands for it (the only
// figure left when only aggregates are reported), else its one run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const std::string name = run.run_name.str();
            const auto it = run.counters.find("ns/bar");
            if (it != run.counters.end()) perBar_[name] = it->second.value * 1e9;
            perIteration_[name] = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double floor = perBar_["Floor/sum of closes"];
        std::printf(
            "\nns per bar; the twin is the faster reference, its largest relative difference after the warm-up\n");
        std::printf("%-14s %10s %10s %10s %9s %9s %9s %10s\n", "indicator", "forward", "scroll", "twin", "fwd/twin",
                    "scr/twin", "fwd/floor", "difference");
        for (const Case& c : kCases) {
            const std::string name = c.name;
            const double forward = perBar_["Forward/" + name], scroll = perBar_["Scroll/" + name];
            double twin = 0, difference = 0;
            for (const char* library : {"talib/", "tulind/"}) {
                const std::string run = std::string("Twin/") + library + name;
                const auto it = perBar_.find(run);
                if (it == perBar_.end() || (twin != 0 && it->second >= twin)) continue;
                twin = it->second;
                difference = Differences()[run];
            }
            if (twin > 0)
                std::printf("%-14s %10.2f %10.2f %10.2f %9.2f %9.2f %9.1f %10.2e\n", c.name, forward, scroll, twin,
                            forward / twin, scroll / twin, forward / floor, difference);
            else
                std::printf("%-14s %10.2f %10.2f %10s %9s %9s %9.1f %10s\n", c.name, forward, scroll, "-", "-", "-",
                            forward / floor, "-");
        }
        std::printf("\ncumulative indexes, ns per bar: last block first (derived backwards) beside forward\n");
        for (const Case& c : kCases) {
            if (!c.cumulative) continue;
            const std::string name = c.name;
            const double forward = perBar_["Forward/" + name], backward = perBar_["Backward/" + name];
            std::printf("%-14s %10.2f %10.2f %9.2f\n", c.name, backward, forward, backward / forward);
        }
        const double opens = perBlock("RS/comparison opened and closed alone");
        std::printf("\nRS Tkr per block %.0f ns, the comparison's open and close alone %.0f ns (%.2fx)\n",
                    perBlock("RS/RS Tkr per block"), opens, perBlock("RS/RS Tkr per block") / opens);
        std::printf("PtFig SetDate over 24 months %.2f ns per bar (%.1fx the floor); ZigZag %.2f ns per bar (%.1fx)\n",
                    perBar_["Patterns/PtFig 24 months"], perBar_["Patterns/PtFig 24 months"] / floor,
                    perBar_["Patterns/ZigZag history"], perBar_["Patterns/ZigZag history"] / floor);
        const double absent = perIteration_["Bind/without stocks.prf"];
        std::printf("\nbinds: stocks.prf read at every bind %.2fx, kept parsed %.2fx, of binds without it (%.0f ns)\n",
                    perIteration_["Bind/stocks.prf read each time"] / absent,
                    perIteration_["Bind/stocks.prf kept parsed"] / absent, absent);
    }

private:
    double perBlock(const std::string& name) { return perIteration_[name] / kBlocks; }
    std::map<std::string, double> perBar_, perIteration_;
};

}  // namespace
}  // namespace indicatorbench

int main(int argc, char** argv) {
    using namespace indicatorbench;
    Home();
    benchmark::RegisterBenchmark("Floor/sum of closes", Floor);
    for (const Case& c : kCases) {
        benchmark::RegisterBenchmark((std::string("Forward/") + c.name).c_str(), Read, c, WholeHistory());
        benchmark::RegisterBenchmark((std::string("Scroll/") + c.name).c_str(), Read, c, ScrolledBack());
        if (c.cumulative)
            benchmark::RegisterBenchmark((std::string("Backward/") + c.name).c_str(), Read, c, LastBlockFirst());
        const Twin twin = TwinOf(c.name);
        for (const auto& [library, fn] : {std::pair{"talib/", twin.talib}, std::pair{"tulind/", twin.tulind}}) {
            if (!fn) continue;
            const std::string run = std::string("Twin/") + library + c.name;
            benchmark::RegisterBenchmark(run.c_str(), Reference, c, fn, run);
        }
    }
    benchmark::RegisterBenchmark("RS/RS Tkr per block", RelativeStrengthBlocks);
    benchmark::RegisterBenchmark("RS/comparison opened and closed alone", ComparisonOpens);
    benchmark::RegisterBenchmark("Patterns/PtFig 24 months", PointAndFigureMonths);
    benchmark::RegisterBenchmark("Patterns/ZigZag history", ZigZagHistory);
    benchmark::RegisterBenchmark("Bind/without stocks.prf", Bind, PrefFile::Absent);
    benchmark::RegisterBenchmark("Bind/stocks.prf read each time", Bind, PrefFile::Fresh);
    benchmark::RegisterBenchmark("Bind/stocks.prf kept parsed", Bind, PrefFile::Settled);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
