// Filling the master-list pane from master tables of 1,000, 5,000 and 20,000
// tickers, and filling it again after a change of sort order, each beside the
// same walk done with the record-file layer alone: open the table, make the
// sort index where needed, and gather the record numbers in index order. The
// time per ticker stays flat as the table grows while its pages fit the page
// cache. The tables are made once per run in a scratch suite home, removed at
// exit.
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

const int kSizes[] = {1000, 5000, 20000};

std::string home;

// The table of `tickers` records, in a folder of its own.
std::string Folder(int tickers) { return home + "equity" + std::to_string(tickers) + "/"; }

bool MakeTable(int tickers) {
    std::filesystem::create_directory(Folder(tickers));
    std::vector<int> order(static_cast<size_t>(tickers));
    for (int i = 0; i < tickers; ++i) order[static_cast<size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(1));
    MasterList table(4, "master", Folder(tickers).c_str());
    if (table.status) return false;
    for (int i : order) {
        SymDesc r{};
        std::snprintf(r.ticker, sizeof r.ticker, "S%05d", i);
        std::snprintf(r.description, sizeof r.description, "Company %05d", (i * 7919) % tickers);
        std::snprintf(r.market, sizeof r.market, "%c%c", 'A' + i % 7, 'A' + i % 3);
        r.classType = 1;
        r.active = 1;
        if (!table.AddTicker(&r)) return false;
    }
    return true;
}

bool MakeTables(const std::string& scratch) {
    home = scratch;
    for (int tickers : kSizes)
        if (!MakeTable(tickers)) return false;
    return true;
}

// Points the equity path at the table the benchmark's argument names.
int UseTable(const benchmark::State& state) {
    const int tickers = static_cast<int>(state.range(0));
    SetEquityPaths(Folder(tickers).c_str());
    return tickers;
}

// The baseline: the same walk without the pane.
int ScanDirectly(int sortWord) {
    MasterList table(2, "master", FirstLocalPath(GetEquityPaths()));
    char name[36];
    SetUpSortFlags(sortWord, &table, name);
    const int index = table.OpenIndex(name);
    std::vector<long> records;
    records.reserve(static_cast<size_t>(table.GetNumRecords()));
    for (int at = table.DbFirst(index); at; at = table.DbNext(index)) records.push_back(table.DbGetRecordNumber());
    table.CloseIndex(index);
    return static_cast<int>(records.size());
}

void BM_FillPane(benchmark::State& state) {
    const int tickers = UseTable(state);
    panebench::BenchHost host;
    CMasterList pane(host);
    pane.resize(600, 400);
    for (auto _ : state) {
        pane.Reload(0x0101, 1, 1);
        pane.viewport()->grab();  // lays the items out and draws the visible lines
        pane.OnIdle();
        if (pane.count() != tickers) state.SkipWithError("short fill");
    }
    state.SetItemsProcessed(state.iterations() * tickers);
}

void BM_FillBaseline(benchmark::State& state) {
    const int tickers = UseTable(state);
    for (auto _ : state)
        if (ScanDirectly(0x0101) != tickers) state.SkipWithError("short scan");
    state.SetItemsProcessed(state.iterations() * tickers);
}

// Description then ticker, and market then description, in turn: every
// change makes the view index again.
const int kSorts[] = {0x0102, 0x0220};

void BM_ReloadAfterSortChange(benchmark::State& state) {
    const int tickers = UseTable(state);
    panebench::BenchHost host;
    CMasterList pane(host);
    pane.resize(600, 400);
    size_t turn = 0;
    for (auto _ : state) {
        pane.Reload(kSorts[turn++ % 2], 1, 0);
        pane.viewport()->grab();
        pane.OnIdle();
        if (pane.count() != tickers) state.SkipWithError("short fill");
    }
    state.SetItemsProcessed(state.iterations() * tickers);
}

void BM_SortChangeBaseline(benchmark::State& state) {
    const int tickers = UseTable(state);
    size_t turn = 0;
    for (auto _ : state)
        if (ScanDirectly(kSorts[turn++ % 2]) != tickers) state.SkipWithError("short scan");
    state.SetItemsProcessed(state.iterations() * tickers);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgName("tickers")->Unit(benchmark::kMillisecond);
    for (int tickers : kSizes) b->Arg(tickers);
}

BENCHMARK(BM_FillPane)->Apply(Sizes);
BENCHMARK(BM_FillBaseline)->Apply(Sizes);
BENCHMARK(BM_ReloadAfterSortChange)->Apply(Sizes);
BENCHMARK(BM_SortChangeBaseline)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) { return panebench::Run(argc, argv, "masterlist_bench", MakeTables); }
