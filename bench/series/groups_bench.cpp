// Group computation over 200 groups of 50 demo stocks with twenty years of
// days, ComputeAllLists in full mode, beside reading every member file of
// every group once with read(2), the least the computation must do. Two
// passes: the first computation, which writes every group file (made empty
// again before each iteration, outside the timing), and a recomputation to
// the same values, which writes nothing. Each runs with the helper thread the
// usable cores and the machine's load allow, with the helper forced and with
// none, so a run under `taskset -c 0`, `0-1`, `0-3` or the whole machine shows
// what the helper gains on that many cores. Wall and process CPU time are both
// reported.
#include "bench/series/demohome.h"

#include "series/beltro/compgroup.h"
#include "series/beltro/internal/groupsums.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

void Compute(benchmark::State& state) {
    CompGroup groups(nullptr, CompGroup::Full, 0, 0);
    if (!groups.ComputeAllLists()) state.SkipWithError("the computation failed");
}

// Arg: the helper, SumsWorker::kByCores, 1 or 0.
void WritingPass(benchmark::State& state) {
    const seriesbench::GroupSet& set = seriesbench::DemoGroups();
    ll::SumsWorker::SetHelpers(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        seriesbench::EmptyGroups(set);
        state.ResumeTiming();
        Compute(state);
    }
    ll::SumsWorker::SetHelpers(ll::SumsWorker::kByCores);
    state.SetItemsProcessed(state.iterations() * seriesbench::kGroups * seriesbench::kMembers);
}

void RecomputePass(benchmark::State& state) {
    seriesbench::DemoGroups();
    ll::SumsWorker::SetHelpers(static_cast<int>(state.range(0)));
    Compute(state);  // the values every iteration computes again
    for (auto _ : state) Compute(state);
    ll::SumsWorker::SetHelpers(ll::SumsWorker::kByCores);
    state.SetItemsProcessed(state.iterations() * seriesbench::kGroups * seriesbench::kMembers);
}

void ReadMemberFiles(benchmark::State& state) {
    const seriesbench::GroupSet& set = seriesbench::DemoGroups();
    static char buffer[64 * 1024];
    unsigned sum = 0;
    for (auto _ : state) {
        for (const auto& group : set.memberFiles) {
            for (const std::string& file : group) {
                const int fd = open(file.c_str(), O_RDONLY);
                if (fd < 0) continue;
                for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
                    for (ssize_t i = 0; i < n; i += 64) sum += static_cast<unsigned char>(buffer[i]);
                close(fd);
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * seriesbench::kGroups * seriesbench::kMembers);
}

// Each pass with the helper the cores and load allow, forced, and with none.
void Passes(benchmark::internal::Benchmark* b) {
    b->ArgName("helpers")->Arg(ll::SumsWorker::kByCores)->Arg(1)->Arg(0)->Iterations(5);
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

BENCHMARK(ReadMemberFiles)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(WritingPass)->Apply(Passes);
BENCHMARK(RecomputePass)->Apply(Passes);

}  // namespace

BENCHMARK_MAIN();
