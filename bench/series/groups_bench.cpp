// Group computation over 200 groups of 50 demo stocks with twenty years of
// days: ComputeAllLists in full mode beside reading every member file of
// every group once with read(2), the least the computation must do.
#include "bench/series/demohome.h"

#include "series/beltro/compgroup.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

void ComputeAllListsFull(benchmark::State& state) {
    seriesbench::DemoGroups();
    for (auto _ : state) {
        CompGroup groups(nullptr, CompGroup::Full, 0, 0);
        if (!groups.ComputeAllLists()) state.SkipWithError("the computation failed");
    }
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

BENCHMARK(ComputeAllListsFull)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReadMemberFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
