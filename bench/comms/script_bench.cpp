// A connection script's loop of 1,000,000 assignments, sums and conditional
// jumps, beside the same loop in C++ over variables in memory (as the
// script's are). Connect also opens the connection dialog and waits 100 ms
// for it to draw, so each iteration times a run of the script with the loop
// and one without it, and counts the difference.
#include "bench/comms/benchhome.h"
#include "comms/tamrix32/tamrix32.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace {

constexpr int32_t kRounds = 1000000;

const char kLoop[] =
    "i = 0; s = 0;\n"
    "loop: s = s + i; i = i + 1; if i < 1000000 goto loop;\n"
    "exit \"CONNECTED\";\n";
const char kNoLoop[] =
    "i = 0; s = 0;\n"
    "exit \"CONNECTED\";\n";

void ScriptLoop(benchmark::State& state) {
    CommBenchHome home;
    if (!home.start("KINDOR32")) return state.SkipWithError("no session");
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        home.write("tovconn.scr", kNoLoop);
        const Clock::time_point a = Clock::now();
        const int without = Connect(nullptr);
        const Clock::time_point b = Clock::now();
        home.write("tovconn.scr", kLoop);
        const Clock::time_point c = Clock::now();
        const int with = Connect(nullptr);
        const Clock::time_point d = Clock::now();
        if (!without || !with) return state.SkipWithError("the script failed");
        state.SetIterationTime(std::chrono::duration<double>((d - c) - (b - a)).count());
    }
    state.SetItemsProcessed(state.iterations() * kRounds);
}

void CppLoop(benchmark::State& state) {
    for (auto _ : state) {
        volatile int32_t i = 0, s = 0;
        do {
            s = s + i;
            i = i + 1;
        } while (i < kRounds);
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * kRounds);
}

BENCHMARK(CppLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptLoop)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
