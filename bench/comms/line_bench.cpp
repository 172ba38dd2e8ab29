// 10 MB through the library's service read, a byte a call as the service
// drivers read, from the file driver and from the serial driver on a
// pseudo-terminal, beside a plain read(2) loop that takes the same 10 MB from
// the same pseudo-terminal in 64 KiB reads. The serial path should keep up
// with the terminal (0.9 of its rate or better) and the file path go three
// times as fast.
#include "bench/comms/benchhome.h"
#include "comms/tamrix32/tamrix32.h"

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

namespace {

constexpr int kBytes = 10 << 20;

const std::vector<char>& Payload() {
    static const std::vector<char> bytes = [] {
        std::vector<char> b(kBytes);
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>('A' + i % 26);
        return b;
    }();
    return bytes;
}

void PlainPtyRead(benchmark::State& state) {
    FilledTerminal terminal(Payload());
    for (auto _ : state) benchmark::DoNotOptimize(terminal.readAll());
    state.SetBytesProcessed(state.iterations() * kBytes);
}

// Reads the payload a byte a call; false when the line failed.
bool ReadByBytes(ServiceReadFunction read, long& sum) {
    char c;
    for (int i = 0; i < kBytes; ++i) {
        if (read(&c, 1, -1) != 1) return false;
        sum += c;
    }
    return true;
}

void ServiceReadPty(benchmark::State& state) {
    FilledTerminal terminal(Payload());
    CommBenchHome home;
    const ServiceReadFunction read = home.start("SERIALIO");
    if (!read || Comm_Open(terminal.slave().c_str()) < 0) return state.SkipWithError("no session");
    for (auto _ : state) {
        std::thread writer = terminal.fill();
        long sum = 0;
        const bool whole = ReadByBytes(read, sum);
        writer.join();
        if (!whole) return state.SkipWithError("the line failed");
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void ServiceReadFile(benchmark::State& state) {
    CommBenchHome home;
    home.write("payload.bin", std::string(Payload().begin(), Payload().end()));
    const ServiceReadFunction read = home.start("KINDOR32");
    if (!read || Comm_Open((home.path() + "payload.bin").c_str()) < 0) return state.SkipWithError("no session");
    for (auto _ : state) {
        Comm_Ioctl(5, nullptr);
        long sum = 0;
        if (!ReadByBytes(read, sum)) return state.SkipWithError("the file failed");
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

BENCHMARK(PlainPtyRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ServiceReadPty)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ServiceReadFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
