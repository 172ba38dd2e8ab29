// Loading a three-level user list of 5,000 tickers in 50 groups into the tree
// pane and opening every group, beside the same reads done with UserList
// alone: the top's children and each group's children walked with
// FirstChild/NextChild, and one FirstChild per member to learn whether it has
// children. The list is made once per run in a scratch suite home, removed at
// exit.
#include "bench/dbmanager/panebench.h"
#include "dbmanager/heirlist.h"
#include "market/userlist.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int kGroups = 50, kTickersPerGroup = 100;
constexpr int kMembers = kGroups * (1 + kTickersPerGroup);

std::string home;

bool MakeList(const std::string& scratch) {
    home = scratch;
    UserList list("BIG.lis", 4, home.c_str());
    if (list.status) return false;
    char group[9], ticker[9];
    for (int g = 0; g < kGroups; ++g) {
        std::snprintf(group, sizeof group, "GRP%02d", g);
        if (!list.SetParentChild("BIG", group, 1, 0)) return false;
        for (int t = 0; t < kTickersPerGroup; ++t) {
            std::snprintf(ticker, sizeof ticker, "T%02d%03d", g, t);
            if (!list.SetParentChild(group, ticker, 1, 0)) return false;
        }
    }
    return true;
}

// The baseline: the members the tree shows, read without the pane.
int WalkDirectly() {
    UserList list("BIG.lis", 1, home.c_str());
    NODEKEEPER top, group, ticker, below;
    if (list.status || !list.TopSymbol(top)) return 0;
    int members = 0;
    for (int g = list.FirstChild(top.symbol, group); g; g = list.NextChild(group)) {
        ++members;
        benchmark::DoNotOptimize(list.FirstChild(group.symbol, below));
        for (int t = list.FirstChild(group.symbol, ticker); t; t = list.NextChild(ticker)) {
            ++members;
            benchmark::DoNotOptimize(list.FirstChild(ticker.symbol, below));
        }
    }
    return members;
}

void BM_LoadAndExpandTree(benchmark::State& state) {
    panebench::BenchHost host;
    CHeirList pane(host);
    pane.resize(300, 600);
    for (auto _ : state) {
        pane.LoadList("BIG");
        for (int group = pane.count() - 1; group > 0; --group) pane.Toggle(group);  // from the bottom up
        pane.viewport()->grab();  // lays the items out and draws the visible ones
        if (pane.count() != kMembers + 1) state.SkipWithError("short tree");
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
}

void BM_WalkBaseline(benchmark::State& state) {
    for (auto _ : state)
        if (WalkDirectly() != kMembers) state.SkipWithError("short walk");
    state.SetItemsProcessed(state.iterations() * kMembers);
}

BENCHMARK(BM_LoadAndExpandTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return panebench::Run(argc, argv, "heirlist_bench", MakeList); }
