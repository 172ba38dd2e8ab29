// Market breadth over the demo database of 20,000 stocks and ten years, with
// its computed markets (every stock, a list, a sector, a group and a second
// market sharing the first one's breadth): ComputeAllMarkets in full mode
// beside read(2) of every universe file once, and in range (the last year)
// and update (the last five days) modes beside pread(2) of the records each
// stock's days and the year before them need.
#include "bench/support/demohome.h"

#include "market/calendar.h"
#include "market/classtype.h"
#include "market/market.h"
#include "market/masterlist.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "market/tickerfile.h"
#include "series/ormbak/compmarket.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kYearDays = 261;
constexpr int kRangeDays = 261;
constexpr int kUpdateDays = 5;

struct StockFile {
    std::string path;
    int recordSize;
    off_t size;
};

struct BreadthHome {
    std::vector<StockFile> stocks;  // every active stock: the union of the universes
    std::vector<std::string> markets;
    short today;
};

const BreadthHome& Home() {
    static const BreadthHome home = [] {
        llbench::MakeDemoHome("llbreadthbench", {"--stocks", "20000", "--years", "10", "--seed", "7", "--quiet"}, 2026,
                              11, 30);
        BreadthHome h;
        h.today = GetDosDate();
        MasterList master;
        const int index = master.OpenIndex("ticker");
        for (int at = master.DbFirst(index); at; at = master.DbNext(index)) {
            SymDesc r{};
            master.GetRawBuffer(reinterpret_cast<char*>(&r), sizeof r);
            if (r.classType == ctMarket) h.markets.emplace_back(r.ticker);
            if (r.classType != ctStock || !r.active) continue;
            std::unique_ptr<Ticker> t(new Ticker(r.ticker, TICKER_READ, ctStock, r.path[0] ? r.path : nullptr, 0));
            const std::string path = FullPath(ctStock, r.ticker, r.path[0] ? r.path : nullptr);
            struct stat st {};
            if (!t || t->isBad() || stat(path.c_str(), &st) != 0) continue;
            h.stocks.push_back(
                {path, ll::PriceRecordSize(static_cast<char>(t->GetStoreType()), t->GetAttributes() & ATTR_OPENINT),
                 st.st_size});
        }
        return h;
    }();
    return home;
}

void Compute(benchmark::State& state, int mode, short start) {
    CompMarket run(nullptr, mode, start, Home().today);
    run.ComputeAllMarkets();
    if (run.errors) state.SkipWithError("the computation logged errors");
}

// Every computed market's interday date goes back the given business days.
void SetInterdayBack(int days) {
    QuietErrors quiet;
    for (const std::string& symbol : Home().markets) {
        Market m(symbol.c_str(), TICKER_READWRITE, ctMarket, nullptr, 0);
        if (!m.isBad() && !m.DownLoad()) m.SetInterdayDate(static_cast<short>(Home().today - days));
    }
}

void ComputeAllMarketsFull(benchmark::State& state) {
    Home();
    for (auto _ : state) Compute(state, CompMarket::Full, 0);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Home().stocks.size()));
}

void ReadUniverseFiles(benchmark::State& state) {
    static char buffer[64 * 1024];
    unsigned sum = 0;
    for (auto _ : state) {
        for (const StockFile& f : Home().stocks) {
            const int fd = open(f.path.c_str(), O_RDONLY);
            if (fd < 0) continue;
            for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
                for (ssize_t i = 0; i < n; i += 64) sum += static_cast<unsigned char>(buffer[i]);
            close(fd);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Home().stocks.size()));
}

// The least a run over the last `days` days must read: those days' records
// and the year's before them, at the end of each file.
void PreadRecords(benchmark::State& state, int days) {
    static std::vector<char> buffer;
    unsigned sum = 0;
    for (auto _ : state) {
        for (const StockFile& f : Home().stocks) {
            const off_t want = std::min<off_t>(f.size, static_cast<off_t>(days + kYearDays) * f.recordSize);
            buffer.resize(static_cast<size_t>(want));
            const int fd = open(f.path.c_str(), O_RDONLY);
            if (fd < 0) continue;
            if (pread(fd, buffer.data(), buffer.size(), f.size - want) > 0)
                for (size_t i = 0; i < buffer.size(); i += 64) sum += static_cast<unsigned char>(buffer[i]);
            close(fd);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Home().stocks.size()));
}

void ComputeAllMarketsRange(benchmark::State& state) {
    Home();
    for (auto _ : state) Compute(state, CompMarket::Range, static_cast<short>(Home().today - (kRangeDays - 1)));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Home().stocks.size()));
}

void PreadRangeRecords(benchmark::State& state) { PreadRecords(state, kRangeDays); }

void ComputeAllMarketsUpdate(benchmark::State& state) {
    Home();
    for (auto _ : state) {
        state.PauseTiming();
        SetInterdayBack(kUpdateDays - 1);
        state.ResumeTiming();
        Compute(state, CompMarket::Update, 0);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Home().stocks.size()));
}

void PreadUpdateRecords(benchmark::State& state) { PreadRecords(state, kUpdateDays); }

BENCHMARK(ComputeAllMarketsFull)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ReadUniverseFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeAllMarketsRange)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PreadRangeRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeAllMarketsUpdate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PreadUpdateRecords)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
