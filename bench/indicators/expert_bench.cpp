// The trend score, the annotation file and the trend-line crossing test,
// each beside a baseline doing the same work directly: reading the score's
// six indicators at the same days; read(2), and write(2) with fsync and
// rename, of the same bytes; a plain loop of the crossing test over the
// same closes.
#include "bench/indicators/benchhome.h"
#include "indicators/library.h"
#include "indicators/tickerattrs.h"
#include "indicators/trendlines.h"
#include "market/paths.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace indicatorbench {
namespace {

// The home is made before the timed loop starts, so writing the series is not measured.
// Constructing the library and binding the ticker are, once per pass, and no pass can reuse values
// an earlier one worked out.
void TrendScoreEveryDay(benchmark::State& state) {
    BenchHome& home = Home();
    for (auto _ : state) {
        IndicatorLibrary library;
        library.SetTicker(home.ticker);
        int score, change;
        for (short d : home.day) {
            library.Trend_Score(d, &score, &change);
            benchmark::DoNotOptimize(score);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(home.day.size()));
}

// The score's six indicators read forward at the same days, with the slopes it takes.
void SixIndicatorsEveryDay(benchmark::State& state) {
    BenchHome& home = Home();
    for (auto _ : state) {
        IndicatorLibrary library;
        library.SetTicker(home.ticker);
        // By the case table in indicator_bench.cpp these ids are MACD, VA Pct, DirMov, OBV Pct,
        // P-Vol and ADX.
        Indicator* six[] = {library.GetIndicator(14), library.GetIndicator(30), library.GetIndicator(8),
                            library.GetIndicator(21), library.GetIndicator(23), library.GetIndicator(7)};
        for (short d : home.day) {
            float sum = 0;
            // Summing both values and handing the sum on keeps the compiler from dropping the
            // reads.
            for (Indicator* i : six) sum += i->GetUserValue1(d) + i->GetUserValue2(d);
            benchmark::DoNotOptimize(sum);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(home.day.size()));
}

constexpr int kFiles = 1000;
constexpr int kPerFile = 20;

// Google Benchmark may call a benchmark function several times while it settles the iteration
// count, and a filter may leave any of them out. So each user calls this, and the static makes the
// files only once.
std::string NotesFolder() {
    static const std::string folder = [] {
        const std::string dir = Home().dir + "notes/";
        mkdir(dir.c_str(), 0755);
        // The path has to be set before the first list is constructed below, and it ends with a
        // slash because file names are appended to it directly.
        SetNotePaths(dir.c_str());
        for (int f = 0; f < kFiles; ++f) {
            char symbol[16];
            std::snprintf(symbol, sizeof symbol, "N%04d", f);
            TickerAttributes list(symbol);
            for (int k = 0; k < kPerFile; ++k) {
                auto* line = new TrendLine;
                // Line k rises by 2 over 100 days: k = 19 runs from 29 on day 119 to 31 on day
                // 219.
                line->Date(0) = static_cast<short>(100 + k), line->Price(0) = 10.0f + k;
                line->Date(1) = static_cast<short>(200 + k), line->Price(1) = 12.0f + k;
                list.AddAttribute(line);
            }
        }
        return dir;
    }();
    return folder;
}

void AnnotationFilesLoadAndSave(benchmark::State& state) {
    NotesFolder();
    for (auto _ : state)
        for (int f = 0; f < kFiles; ++f) {
            char symbol[16];
            std::snprintf(symbol, sizeof symbol, "N%04d", f);
            TickerAttributes list(symbol);
            benchmark::DoNotOptimize(list.UpdateFile());
        }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void RawReadAndReplace(benchmark::State& state) {
    const std::string dir = NotesFolder();
    // One read fills at most these 4096 bytes, so a file has to fit in them to be copied whole.
    std::vector<char> bytes(4096);
    for (auto _ : state)
        for (int f = 0; f < kFiles; ++f) {
            char name[32];
            std::snprintf(name, sizeof name, "N%04d.atr", f);
            const std::string path = dir + name;
            const int in = open(path.c_str(), O_RDONLY);
            const ssize_t n = read(in, bytes.data(), bytes.size());
            close(in);
            // The temporary file lies in the same folder, since rename cannot cross file systems
            // and replaces the old file in one step only within one.
            const std::string scratch = dir + "~raw.tmp";
            const int out = open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            benchmark::DoNotOptimize(write(out, bytes.data(), static_cast<size_t>(n)));
            // Flushed before the rename, so the name never points at bytes that are not yet on
            // disk.
            fsync(out);
            close(out);
            rename(scratch.c_str(), path.c_str());
        }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

constexpr int kDays = 2500;
constexpr int kLines = 20;
constexpr float kLevel = 90000.0f;  // above every close of the series

// Twenty flat lines above the closes: every pair of days is tested on each.
void CrossoverLines() {
    static const bool made = [] {
        // Called for its effect: it sets the notes path under which the list below is opened.
        NotesFolder();
        BenchHome& home = Home();
        char symbol[16];
        std::snprintf(symbol, sizeof symbol, "%s", home.ticker->GetName());
        TickerAttributes list(symbol);
        while (Attribute* a = list.GetFirstAttribute()) list.DelAttribute(a);
        // The first of the last 2500 data bars, counted in bars and not in day numbers, as the
        // series may skip days.
        const short from = home.day[home.day.size() - kDays];
        for (int k = 0; k < kLines; ++k) {
            auto* line = new TrendLine;
            line->Date(0) = from, line->Price(0) = kLevel + static_cast<float>(k);
            // Equal prices at both dates make the line flat.
            line->Date(1) = static_cast<short>(from + 10), line->Price(1) = kLevel + static_cast<float>(k);
            list.AddAttribute(line);
        }
        return true;
    }();
    benchmark::DoNotOptimize(made);
}

void TrendCrossoverDays(benchmark::State& state) {
    CrossoverLines();
    BenchHome& home = Home();
    const short from = home.day[home.day.size() - kDays];
    float examined = -1;
    short none;
    TrendCrossover(home.ticker, from, home.day.back(), &none, &examined);
    // The last line lies at 90000 + 20 - 1 = 90019, which a float holds exactly. Any other value,
    // such as the -1 set above, marks the run as failed, and the timed loop then makes no passes.
    if (examined != kLevel + kLines - 1) state.SkipWithError("the lines were not examined");
    for (auto _ : state) {
        short day;
        float price;
        benchmark::DoNotOptimize(TrendCrossover(home.ticker, from, home.day.back(), &day, &price));
    }
    state.SetItemsProcessed(state.iterations() * kDays * kLines);
}

void PlainCrossingLoop(benchmark::State& state) {
    BenchHome& home = Home();
    const size_t start = home.day.size() - kDays;
    for (auto _ : state) {
        int crossed = 0;
        for (int k = 0; k < kLines; ++k) {
            const double level = kLevel + k;
            // Starts one bar in because each test needs the close before it: 2499 pairs per line.
            // Both rows still count 2500 × 20 = 50,000 items a pass, so their rates compare
            // directly.
            for (size_t i = start + 1; i < home.day.size(); ++i)
                crossed += ll::PathsCross(home.close[i - 1], home.close[i], level, level);
        }
        benchmark::DoNotOptimize(crossed);
    }
    state.SetItemsProcessed(state.iterations() * kDays * kLines);
}

BENCHMARK(TrendScoreEveryDay)->Unit(benchmark::kMillisecond);
BENCHMARK(SixIndicatorsEveryDay)->Unit(benchmark::kMillisecond);
BENCHMARK(AnnotationFilesLoadAndSave)->Unit(benchmark::kMillisecond);
BENCHMARK(RawReadAndReplace)->Unit(benchmark::kMillisecond);
BENCHMARK(TrendCrossoverDays)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainCrossingLoop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace indicatorbench
// Supplies main at global scope. Nothing here makes the home up front, so the first benchmark to
// run does it.
BENCHMARK_MAIN();
