// Filling the master-list pane from a 20,000-ticker master table, and
// filling it again after a change of sort order, each beside the same walk
// done with the record-file layer alone: open the table, make the sort
// index where needed, and gather the record numbers in index order. The
// table is made once per run in a scratch suite home, removed at exit.
#include "bench/dbmanager/panebench.h"
#include "dbmanager/masterlist.h"
#include "market/paths.h"
#include "tasks/masterfiles.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kTickers = 20000;

std::string home;

bool MakeTable(const std::string& scratch) {
    home = scratch;
    std::filesystem::create_directory(home + "equity");
    SetEquityPaths((home + "equity/").c_str());
    std::vector<int> order(kTickers);
    for (int i = 0; i < kTickers; ++i) order[static_cast<size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(1));
    MasterList table(4, "master", FirstLocalPath(GetEquityPaths()));
    if (table.status) return false;
    for (int i : order) {
        SymDesc r{};
        std::snprintf(r.ticker, sizeof r.ticker, "S%05d", i);
        std::snprintf(r.description, sizeof r.description, "Company %05d", (i * 7919) % kTickers);
        std::snprintf(r.market, sizeof r.market, "%c%c", 'A' + i % 7, 'A' + i % 3);
        r.classType = 1;
        r.active = 1;
        if (!table.AddTicker(&r)) return false;
    }
    return true;
}

// The baseline: the same walk without the pane.
size_t ScanDirectly(int sortWord) {
    MasterList table(2, "master", FirstLocalPath(GetEquityPaths()));
    char name[36];
    SetUpSortFlags(sortWord, &table, name);
    const int index = table.OpenIndex(name);
    std::vector<long> records;
    records.reserve(static_cast<size_t>(table.GetNumRecords()));
    for (int at = table.DbFirst(index); at; at = table.DbNext(index)) records.push_back(table.DbGetRecordNumber());
    table.CloseIndex(index);
    return records.size();
}

void BM_FillPane(benchmark::State& state) {
    panebench::BenchHost host;
    CMasterList pane(host);
    pane.resize(600, 400);
    for (auto _ : state) {
        pane.Reload(0x0101, 1, 1);
        pane.viewport()->grab();  // lays the items out and draws the visible lines
        pane.OnIdle();
        if (pane.count() != kTickers) state.SkipWithError("short fill");
    }
    state.SetItemsProcessed(state.iterations() * kTickers);
}

void BM_FillBaseline(benchmark::State& state) {
    for (auto _ : state)
        if (ScanDirectly(0x0101) != kTickers) state.SkipWithError("short scan");
    state.SetItemsProcessed(state.iterations() * kTickers);
}

// Description then ticker, and market then description, in turn: every
// change makes the view index again.
const int kSorts[] = {0x0102, 0x0220};

void BM_ReloadAfterSortChange(benchmark::State& state) {
    panebench::BenchHost host;
    CMasterList pane(host);
    pane.resize(600, 400);
    size_t turn = 0;
    for (auto _ : state) {
        pane.Reload(kSorts[turn++ % 2], 1, 0);
        pane.viewport()->grab();
        pane.OnIdle();
        if (pane.count() != kTickers) state.SkipWithError("short fill");
    }
    state.SetItemsProcessed(state.iterations() * kTickers);
}

void BM_SortChangeBaseline(benchmark::State& state) {
    size_t turn = 0;
    for (auto _ : state)
        if (ScanDirectly(kSorts[turn++ % 2]) != kTickers) state.SkipWithError("short scan");
    state.SetItemsProcessed(state.iterations() * kTickers);
}

BENCHMARK(BM_FillPane)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReloadAfterSortChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortChangeBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return panebench::Run(argc, argv, "masterlist_bench", MakeTable); }
