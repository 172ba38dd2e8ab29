// The benchmark program: the scratch suite home is made before any
// benchmark runs, so no run ever touches the user's own suite home or feed.
#include "bench/rtfeed/feedhome.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    feedbench::Symbols();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
