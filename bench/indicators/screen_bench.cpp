// Screening a 10,000-stock demo database: per stock, open its ticker, bind
// it, read ten indicators at its last date (or take its expert rating there)
// and close it, beside reading the same data files whole with read(2), and
// beside the opens and closes alone (the data model's share). The database is made once per run by the demo
// maker in a scratch suite home, removed at exit.
#include "bench/indicators/benchhome.h"
#include "indicators/library.h"
#include "market/attach.h"
#include "market/classtype.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/ticker.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace indicatorbench {
namespace {

constexpr int kStocks = 10000;
// ST MA, LT MA, ST ESA, Upper BB, RSI Wilder, Stochastic, High, Volatility, MACD, Velocity.
constexpr int kScreened[] = {11, 13, 1, 34, 50, 27, 9, 54, 14, 58};

struct Stock {
    std::string symbol, file;
};
std::vector<Stock> stocks;

void MakeDatabase() {
    const std::string home = MakeScratchHome("indicator-screen");
    const pid_t child = fork();
    if (child == 0) {
        execl(LL_MKDEMO, LL_MKDEMO, "--home", home.c_str(), "--stocks", std::to_string(kStocks).c_str(), "--years", "2",
              "--seed", "1", "--quiet", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
    AttachMarketLibrary();
    MasterList list;
    if (list.status) std::abort();
    const int index = list.OpenIndex("ticker");
    for (int at = list.DbFirst(index); at; at = list.DbNext(index)) {
        SymDesc record{};
        list.GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
        if (record.classType != ctStock) continue;
        stocks.push_back({record.ticker, FullPath(ctStock, record.ticker, record.path)});
    }
    AgeFolder(home);
    // Screened as a database is once its last update lies seconds back, not
    // while the demo maker's last writes are so fresh that their file times
    // could still miss a change (platform/recfile/tablemark.h).
    sleep(4);
}

// Each stock opened and bound in turn, its last date handed to `read`. Each
// ticker is closed once the next one is bound, so the library never points
// at a closed ticker and binds once per stock.
template <class Read>
void EachStockBound(benchmark::State& state, Read read) {
    IndicatorLibrary library;
    for (auto _ : state) {
        Ticker* previous = nullptr;
        for (const Stock& s : stocks) {
            Ticker* ticker = GetTicker(s.symbol.c_str(), TICKER_READ, ctUndefined);
            if (!ticker) continue;
            library.SetTicker(ticker);
            delete previous;
            previous = ticker;
            read(library, ticker->GetLastData());
        }
        library.SetTicker(nullptr);
        delete previous;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(stocks.size()));
}

void Screen(benchmark::State& state) {
    float sum = 0;
    EachStockBound(state, [&](IndicatorLibrary& library, short last) {
        for (int id : kScreened) sum += library.GetIndicator(id)->GetUserValue1(last);
    });
    benchmark::DoNotOptimize(sum);
}

// The expert rating at each stock's last date.
void Rate(benchmark::State& state) {
    int sum = 0;
    EachStockBound(state, [&](IndicatorLibrary& library, short last) {
        int up = 0, down = 0;
        char* rules = nullptr;
        sum += library.Expert_Rating(last, &up, &down, &rules) + up - down;
    });
    benchmark::DoNotOptimize(sum);
}

// The data model's share: the same opens and closes without the indicators.
void OpenClose(benchmark::State& state) {
    for (auto _ : state) {
        float sum = 0;
        for (const Stock& s : stocks) {
            Ticker* ticker = GetTicker(s.symbol.c_str(), TICKER_READ, ctUndefined);
            if (!ticker) continue;
            sum += ticker->GetPriceArray()[ticker->GetLastData()].close;
            delete ticker;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(stocks.size()));
}

void ReadFiles(benchmark::State& state) {
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        size_t bytes = 0;
        for (const Stock& s : stocks) {
            const int fd = open(s.file.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            for (ssize_t n; (n = read(fd, buffer.data(), buffer.size())) > 0;) bytes += static_cast<size_t>(n);
            close(fd);
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(stocks.size()));
}

}  // namespace
}  // namespace indicatorbench

int main(int argc, char** argv) {
    indicatorbench::MakeDatabase();
    benchmark::RegisterBenchmark("Screen/read(2) of the data files", indicatorbench::ReadFiles)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Screen/open, read the last close, close", indicatorbench::OpenClose)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Screen/open, bind, ten indicators, close", indicatorbench::Screen)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Screen/open, bind, expert rating, close", indicatorbench::Rate)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
