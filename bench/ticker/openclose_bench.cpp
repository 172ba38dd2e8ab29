// Opening and closing 10,000 tickers: read-only (by directory, and through
// the factory's master-list lookup), and read/write with one changed field,
// each beside the same file work done with open(2), pread(2) and pwrite(2).
#include "bench/ticker/fixtures.h"

#include "market/ticker.h"
#include "market/tickerfile.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>

namespace {

constexpr int kTickers = 10000;
// The raw read/write row locates the last record from this count, so it must match the files' real
// length.
constexpr int kDays = 250;

// Built on the first call, which each benchmark makes before its timed loop, so file creation is
// not measured. The set is listed because the GetTicker row passes no directory.
const tickerbench::TickerSet& OpenSet() {
    static const tickerbench::TickerSet set =
        tickerbench::MakeTickers("open", kTickers, kDays, tickerbench::kFirstDay1999, true);
    return set;
}

void BM_OpenCloseReadOnly(benchmark::State& state) {
    const tickerbench::TickerSet& set = OpenSet();
    for (auto _ : state)
        for (const std::string& symbol : set.symbols) {
            // Destroyed at the end of each pass of the inner loop, so the close is timed along
            // with the open.
            Ticker t(symbol.c_str(), TICKER_READ, ctStock, set.directory.c_str(), 0);
            benchmark::DoNotOptimize(t.GetLastData());
        }
    state.SetItemsProcessed(state.iterations() * kTickers);
}

void BM_OpenCloseReadOnlyGetTicker(benchmark::State& state) {
    const tickerbench::TickerSet& set = OpenSet();
    for (auto _ : state)
        for (const std::string& symbol : set.symbols) {
            // With no directory or class given, the symbol must be found through its master
            // record. The unique_ptr deletes the ticker inside the timed loop.
            std::unique_ptr<Ticker> t(GetTicker(symbol.c_str(), TICKER_READ, ctUndefined));
            benchmark::DoNotOptimize(t->GetLastData());
        }
    state.SetItemsProcessed(state.iterations() * kTickers);
}

void BM_OpenCloseReadOnlyRaw(benchmark::State& state) {
    const tickerbench::TickerSet& set = OpenSet();
    uint8_t header[ll::kFileBlock];
    for (auto _ : state)
        for (const std::string& symbol : set.symbols) {
            // The path is joined inside the timed loop, so its cost is part of this baseline.
            const int fd = open((set.directory + symbol + ".dta").c_str(), O_RDONLY);
            benchmark::DoNotOptimize(pread(fd, header, sizeof header, 0));
            close(fd);
        }
    state.SetItemsProcessed(state.iterations() * kTickers);
}

// The last day's close changes: the header and that record's block go back.
void BM_OpenCloseReadWriteOneField(benchmark::State& state) {
    const tickerbench::TickerSet& set = OpenSet();
    float bump = 0;
    for (auto _ : state) {
        // Each pass stores a new close, 10.25 and then 10.5, so the field really changes every
        // time.
        bump += 0.25f;
        for (const std::string& symbol : set.symbols) {
            Ticker t(symbol.c_str(), TICKER_READWRITE, ctStock, set.directory.c_str(), 0);
            t.GetPriceArray()[t.GetLastData()].close = 10 + bump;
        }
    }
    state.SetItemsProcessed(state.iterations() * kTickers);
}

void BM_OpenCloseReadWriteOneFieldRaw(benchmark::State& state) {
    const tickerbench::TickerSet& set = OpenSet();
    const int size = ll::PriceRecordSize('D', false);
    const int perBlock = ll::RecordsPerBlock(size);
    // Block of the last record, counted from zero: at 20 records a block, 249 / 20 = 12 blocks
    // past the first record block, where it is record 9.
    const long lastBlock = ll::kFirstRecordBlock + (kDays - 1) / perBlock;
    uint8_t header[ll::kFileBlock], page[8 * ll::kFileBlock];
    float bump = 0;
    for (auto _ : state) {
        bump += 0.25f;
        for (const std::string& symbol : set.symbols) {
            const int fd = open((set.directory + symbol + ".dta").c_str(), O_RDWR);
            benchmark::DoNotOptimize(pread(fd, header, sizeof header, 0));
            // The read starts four blocks early, so the last record's block sits at page + 4
            // blocks. The file ends with that block, so five of the eight blocks asked for come
            // back.
            benchmark::DoNotOptimize(pread(fd, page, sizeof page, (lastBlock - 4) * ll::kFileBlock));
            benchmark::DoNotOptimize(pwrite(fd, header, sizeof header, 0));
            uint8_t* block = page + 4 * ll::kFileBlock;
            // The close lies 9 bytes into a record. Only this field is encoded anew; the rest of
            // the block goes back as it was read.
            ll::EncodePrice('D', 10 + bump, block + ((kDays - 1) % perBlock) * size + 9);
            benchmark::DoNotOptimize(pwrite(fd, block, ll::kFileBlock, lastBlock * ll::kFileBlock));
            close(fd);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTickers);
}

// Rows run in the order registered, so the read-only ones finish before the read/write ones alter
// the shared files.
BENCHMARK(BM_OpenCloseReadOnlyRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCloseReadOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCloseReadOnlyGetTicker)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCloseReadWriteOneFieldRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCloseReadWriteOneField)->Unit(benchmark::kMillisecond);

}  // namespace
