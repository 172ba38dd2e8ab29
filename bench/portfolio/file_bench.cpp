// Loading and saving a portfolio of 10,000 closed and cash rows beside
// reading its bytes with read(2), and writing them with write(2), fsync and
// rename: the least a load and a safe save must do.
#include "bench/portfolio/benchhome.h"

#include "market/calendar.h"
#include "portfolio/core/bookfile.h"
#include "portfolio/core/pftfile.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Times loading and saving a portfolio file against bare system calls moving the same bytes.
// SavedFile writes the file on first use, before any timed loop, and the benchmarks all start from
// it; ReadAll is the read baseline and also supplies the bytes for the write baseline. Each
// benchmark counts kRows items per iteration, so their rates compare directly.
constexpr int kRows = 10000;

// The saved book's file, made once.
const std::string& SavedFile() {
    static const std::string path = [] {
        const std::string p = portfoliobench::HomeFile("BENCH.pft");
        std::fclose(std::fopen(p.c_str(), "wb"));
        AcctRecord account{};
        if (WritePortfolio(p.c_str(), account, portfoliobench::ClosedAndCash(kRows)) != 1) std::abort();
        return p;
    }();
    return path;
}

std::string ReadAll(const std::string& path) {
    std::string bytes;
    const int fd = open(path.c_str(), O_RDONLY);
    char buffer[64 * 1024];
    // read may return less than a full buffer, so the loop appends what came and ends at 0 (end of
    // file) or -1 (error). A failed open yields an empty string.
    for (ssize_t n; fd >= 0 && (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    if (fd >= 0) close(fd);
    return bytes;
}

void LoadPortfolio(benchmark::State& state) {
    const std::string& path = SavedFile();
    for (auto _ : state) {
        // Made afresh inside the loop so that no load adds to the rows of the one before; their
        // construction is therefore timed too.
        TransBook book;
        AcctRecord account{};
        if (ReadPortfolio(path.c_str(), account, book, kNoDate, 1, 1, 5, nullptr) != kPortfolioReadable)
            state.SkipWithError("the load failed");
        benchmark::DoNotOptimize(book.cash);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void ReadTheBytes(benchmark::State& state) {
    const std::string& path = SavedFile();
    for (auto _ : state) benchmark::DoNotOptimize(ReadAll(path));
    state.SetItemsProcessed(state.iterations() * kRows);
}

void SavePortfolio(benchmark::State& state) {
    const std::string& path = SavedFile();
    TransBook book;
    AcctRecord account{};
    // Loaded once ahead of the loop, which leaves only the writing in the measured time.
    ReadPortfolio(path.c_str(), account, book, kNoDate, 1, 1, 5, nullptr);
    for (auto _ : state)
        if (WritePortfolio(path.c_str(), account, book) != 1) state.SkipWithError("the save failed");
    state.SetItemsProcessed(state.iterations() * kRows);
}

void WriteSyncRename(benchmark::State& state) {
    const std::string bytes = ReadAll(SavedFile());
    // The scratch file sits in the target's own directory, since rename cannot cross file systems.
    const std::string target = portfoliobench::HomeFile("PLAIN.pft"), scratch = target + ".tmp";
    for (auto _ : state) {
        const int fd = open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The chain fixes the order: the bytes are synced before rename puts them under the final
        // name, and any failure, a short write included, stops it before the rename.
        if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || fsync(fd) != 0 ||
            close(fd) != 0 || rename(scratch.c_str(), target.c_str()) != 0)
            state.SkipWithError("the plain write failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(ReadTheBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadPortfolio)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteSyncRename)->Unit(benchmark::kMillisecond);
BENCHMARK(SavePortfolio)->Unit(benchmark::kMillisecond);

}  // namespace
