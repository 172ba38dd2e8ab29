// History scan: 2,000 tickers of 5,000 days each, every ticker opened
// read-only, walked record by record through its cache and closed, beside
// reading the same files with read(2) and touching every record. Memory is
// the resident set before and after the timed loop (it must stay flat: at
// most six pages per open ticker). The 1945 set repeats the scan where no
// holiday year exists, which shows how much of the time is the holiday cache.
// The loops add up the whole part of every close in a local integer, so they
// do the same arithmetic and differ only in how the records are reached: the
// cache's cursor a record at a time, the cache's pages in place (as the group
// computation reads its members), or the raw file.
#include "bench/ticker/fixtures.h"

#include "market/ticker.h"
#include "market/tickerfile.h"
#include "platform/base/le.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace {

constexpr int kTickers = 2000;
constexpr int kDays = 5000;

const tickerbench::TickerSet& Set1999() {
    static const tickerbench::TickerSet set =
        tickerbench::MakeTickers("scan1999", kTickers, kDays, tickerbench::kFirstDay1999, false);
    return set;
}

const tickerbench::TickerSet& Set1945() {
    static const tickerbench::TickerSet set =
        tickerbench::MakeTickers("scan1945", kTickers, kDays, tickerbench::kFirstDay1945, false);
    return set;
}

// The cache's cursor, a record at a time.
long CursorWalk(Ticker& t) {
    VPriceArray& cache = t.GetPriceArray();
    const short first = t.GetFirstData(), last = t.GetLastData();
    long sum = static_cast<long>(cache.MarkDate(first).close);
    for (int day = first + 1; day <= last; ++day) sum += static_cast<long>(cache.NextData().close);
    return sum;
}

// The cache's pages, each page's records read in place.
long PageWalk(Ticker& t) {
    VPriceArray& cache = t.GetPriceArray();
    const int last = t.GetLastData();
    long sum = 0;
    for (int day = t.GetFirstData(); day <= last;) {
        int count;
        const tagPriceData* records = cache.PageRun(static_cast<short>(day), count);
        count = std::min(count, last - day + 1);
        for (int i = 0; i < count; ++i) sum += static_cast<long>(records[i].close);
        day += count;
    }
    return sum;
}

// Opens every ticker of the set read-only, lets walk add up its closes, and
// closes it; memory is measured around the timed loop.
template <long (*walk)(Ticker&)>
void ScanTickers(benchmark::State& state, const tickerbench::TickerSet& set) {
    const long before = tickerbench::ResidentKb();
    long sum = 0;
    for (auto _ : state) {
        for (const std::string& symbol : set.symbols) {
            Ticker t(symbol.c_str(), TICKER_READ, ctStock, set.directory.c_str(), 0);
            sum += walk(t);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kTickers * kDays);
    state.counters["rss_kb"] = static_cast<double>(tickerbench::ResidentKb());
    state.counters["rss_growth_kb"] = static_cast<double>(tickerbench::ResidentKb() - before);
}

// The baseline: each file read whole with read(2) in 64 KiB calls, and the
// whole part of every record's close added up.
void RawRead(benchmark::State& state, const tickerbench::TickerSet& set) {
    const int size = ll::PriceRecordSize('D', false);
    const int perBlock = ll::RecordsPerBlock(size);
    static uint8_t buffer[64 * 1024];
    long sum = 0;
    for (auto _ : state) {
        for (const std::string& symbol : set.symbols) {
            const int fd = open((set.directory + symbol + ".dta").c_str(), O_RDONLY);
            long offset = 0;
            for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0; offset += n) {
                for (long at = 0; at + ll::kFileBlock <= n; at += ll::kFileBlock) {
                    if (offset + at < ll::kFirstRecordBlock * ll::kFileBlock) continue;
                    for (int r = 0; r < perBlock; ++r) sum += ll::LoadI16(buffer + at + r * size + 9);
                }
            }
            close(fd);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kTickers * kDays);
}

void BM_HistoryScanRawRead(benchmark::State& state) { RawRead(state, Set1999()); }
void BM_HistoryScan(benchmark::State& state) { ScanTickers<CursorWalk>(state, Set1999()); }
void BM_HistoryScanPages(benchmark::State& state) { ScanTickers<PageWalk>(state, Set1999()); }
void BM_HistoryScanRawRead1945(benchmark::State& state) { RawRead(state, Set1945()); }
void BM_HistoryScan1945(benchmark::State& state) { ScanTickers<CursorWalk>(state, Set1945()); }

BENCHMARK(BM_HistoryScanRawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryScanPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryScanRawRead1945)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryScan1945)->Unit(benchmark::kMillisecond);

}  // namespace
