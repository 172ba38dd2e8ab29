// Sequential reads of a 4 MiB file in the 512-byte blocks the suite's viewers
// and readers use: through TOV_Read, and through read(2) on a descriptor of
// the same file as the baseline. The ratio of the two is the handle layer's
// cost.
#include "platform/suiteio/files.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kBlock = 512;
constexpr int kFileSize = 4 << 20;

// The file both cases read, made once and removed at exit.
const std::string& benchFile() {
    static const std::string path = [] {
        char name[] = "/tmp/suiteio-bench.XXXXXX";
        int fd = mkstemp(name);
        std::vector<char> bytes(kFileSize);
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
        if (fd < 0 || write(fd, bytes.data(), bytes.size()) != kFileSize) std::abort();
        close(fd);
        return std::string(name);
    }();
    static const bool removeAtExit = std::atexit([] { unlink(benchFile().c_str()); }) == 0;
    (void)removeAtExit;
    return path;
}

void TovReadBlocks(benchmark::State& state) {
    int h = TOV_Open(benchFile().c_str(), TOV_MODE_READ);
    char block[kBlock];
    for (auto _ : state) {
        TOV_Seek(h, 0, TOV_SEEK_SET);
        while (TOV_Read(h, block, kBlock) == kBlock) benchmark::DoNotOptimize(block);
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
    TOV_Close(h);
}

void PosixReadBlocks(benchmark::State& state) {
    int fd = open(benchFile().c_str(), O_RDONLY | O_CLOEXEC);
    char block[kBlock];
    for (auto _ : state) {
        lseek(fd, 0, SEEK_SET);
        while (read(fd, block, kBlock) == kBlock) benchmark::DoNotOptimize(block);
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
    close(fd);
}

BENCHMARK(PosixReadBlocks);
BENCHMARK(TovReadBlocks);

}  // namespace

BENCHMARK_MAIN();
