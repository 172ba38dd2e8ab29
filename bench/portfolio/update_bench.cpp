// The stop-loss update of 100 accounts of 500 transactions (300 open
// positions on demo stocks over two years): a forced UpdateAll and the totals
// of every book, with every stop kind and with the variable, fixed and
// trailing stops alone, beside reading the same closes of the same tickers
// through GetTicker and the price cache, the least the update must do.
#include "bench/portfolio/benchhome.h"

#include "market/ticker.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using portfoliobench::MakeAccounts;

void UpdateAllForced(benchmark::State& state) {
    const short last = portfoliobench::DemoHome();
    std::vector<TransBook> accounts = MakeAccounts(static_cast<char>(state.range(0)));
    for (auto _ : state) {
        for (TransBook& book : accounts) {
            book.UpdateAll(last, 1, 1, 1, 5);
            book.ComputeTotals();
        }
    }
    state.SetItemsProcessed(state.iterations() * portfoliobench::kAccounts * portfoliobench::kOpen);
}

void ReadTheSameCloses(benchmark::State& state) {
    const short last = portfoliobench::DemoHome();
    const std::vector<TransBook> accounts = MakeAccounts(0);
    double sum = 0;
    for (auto _ : state) {
        for (const TransBook& book : accounts) {
            for (int i : book.openIndex) {
                const Transaction& t = book.rows.items[i];
                char symbol[9];
                ll::CopyText(symbol, t.Symbol());
                std::unique_ptr<Ticker> ticker(GetTicker(symbol, TICKER_READ, ctUndefined));
                if (!ticker) continue;
                VPriceArray& prices = ticker->GetPriceArray();
                const int end = std::min<int>(last, ticker->GetLastData());
                for (int day = std::max<int>(t.openDate, ticker->GetFirstData()); day <= end;) {
                    int count = 0;
                    const tagPriceData* run = prices.PageRun(static_cast<short>(day), count);
                    count = std::min(count, end - day + 1);
                    for (int k = 0; k < count; ++k) sum += run[k].close;
                    day += count;
                }
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * portfoliobench::kAccounts * portfoliobench::kOpen);
}

BENCHMARK(ReadTheSameCloses)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(UpdateAllForced)->Arg(0)->Arg('V')->Arg('F')->Arg('X')->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
