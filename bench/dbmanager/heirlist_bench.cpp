// Loading a three-level user list of 5,000 tickers in 50 groups into the tree
// pane and opening every group, beside the same reads done with UserList
// alone, as the pane makes them: the list opened for the load and for each
// item opened, the top's and each group's children read in one pass, and one
// FirstChild per child to learn whether it has children. The list is made
// once per run in a scratch suite home, removed at exit.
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
// Opening an item: its children, and whether each has children of its own.
int Expand(const char* symbol) {
    UserList list("BIG.lis", 1, home.c_str());
    NODEKEEPER below;
    int children = 0;
    for (const NODEKEEPER& child : list.Children(symbol)) {
        ++children;
        benchmark::DoNotOptimize(list.FirstChild(child.symbol, below));
    }
    return children;
}

int WalkDirectly() {
    NODEKEEPER top, below;
    {
        UserList list("BIG.lis", 1, home.c_str());
        if (list.status || !list.TopSymbol(top)) return 0;
        benchmark::DoNotOptimize(list.FirstChild(top.symbol, below));
    }
    int members = Expand(top.symbol);
    char group[9];
    for (int g = kGroups - 1; g >= 0; --g) {  // from the bottom up, as the pane opens them
        std::snprintf(group, sizeof group, "GRP%02d", g);
        members += Expand(group);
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
