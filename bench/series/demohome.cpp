// Builds the group benchmark's home from the demo maker, drops its own lists and lists 200 groups
// over its active stocks, each stock in five groups.
#include "bench/series/demohome.h"

#include "bench/support/demohome.h"

#include "market/classtype.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/ticker.h"
#include "market/userlist.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace seriesbench {

namespace {

namespace fs = std::filesystem;

// Build sets this before it calls ActiveStocks, which walks the tree below it.
std::string home;

struct Stock {
    std::string symbol, file;
    // The stock's FirstDate from the master list; Build takes the smallest as the day the groups
    // start.
    short first;
};

// Finds the price files on disk by their .dta extension and looks each stem up in the master list,
// keeping only active stocks. A stem the list doesn't know, or of another class, is skipped.
std::vector<Stock> ActiveStocks() {
    std::vector<std::string> stems;
    for (const auto& entry : fs::recursive_directory_iterator(home))
        if (entry.path().extension() == ".dta") stems.push_back(entry.path().stem().string());
    // Directory iteration has no fixed order, so without the sort the groups could get other
    // members on another run.
    std::sort(stems.begin(), stems.end());
    MasterList master;
    std::vector<Stock> stocks;
    for (const std::string& stem : stems) {
        SymDesc r{};
        std::strncpy(r.ticker, stem.c_str(), 8);
        if (!master.FindTicker(&r) || r.classType != ctStock || !r.active) continue;
        stocks.push_back({stem, FullPath(ctStock, r.ticker, r.path[0] ? r.path : nullptr), r.FirstDate});
    }
    return stocks;
}

// BG000 to BG199, within the eight characters the buffer leaves beside its terminator.
std::string GroupSymbol(int g) {
    char symbol[9];
    std::snprintf(symbol, sizeof symbol, "BG%03d", g);
    return symbol;
}

// The order matters: the home must exist before its lists are dropped, and the old lists go before
// BENCH is created, or they would go on being listed beside it.
GroupSet Build() {
    home = llbench::MakeDemoHome("llseriesbench", {"--stocks", "2000", "--years", "20", "--seed", "7", "--quiet"}, 2026,
                                 11, 30);
    for (const auto& entry : fs::directory_iterator(home))
        if (entry.path().extension() == ".lis") fs::remove(entry.path());

    const std::vector<Stock> stocks = ActiveStocks();
    // With fewer than 50 stocks the modulo below would put one stock twice into a group, and with
    // none front() would have no element to return.
    if (stocks.size() < static_cast<size_t>(kMembers)) {
        std::fprintf(stderr, "series bench: too few stocks in the demo database\n");
        std::exit(1);
    }
    short first = stocks.front().first;
    for (const Stock& s : stocks) first = std::min(first, s.first);

    GroupSet set;
    set.first = first;
    UserList list("BENCH", NDX_CREATE, GetProjectPath());
    for (int g = 0; g < kGroups; ++g) {
        const std::string symbol = GroupSymbol(g);
        list.SetParentChild("BENCH", symbol.c_str(), 1, g + 1);
        std::vector<std::string> files;
        for (int k = 0; k < kMembers; ++k) {
            // Consecutive runs of 50 that wrap at the end: with 2,000 stocks, group 39 takes 1950
            // to 1999 and group 40 starts again at 0, so the 10,000 places give each stock five.
            const Stock& s = stocks[(static_cast<size_t>(g) * kMembers + k) % stocks.size()];
            list.SetParentChild(symbol.c_str(), s.symbol.c_str(), 1, k + 1);
            files.push_back(s.file);
        }
        set.memberFiles.push_back(std::move(files));
    }
    EmptyGroups(set);
    return set;
}

}  // namespace

void EmptyGroups(const GroupSet& set) {
    for (int g = 0; g < kGroups; ++g) {
        Ticker* t = new Ticker(GroupSymbol(g).c_str(), TICKER_CREATE, ctGroup, nullptr, 0);
        t->SetFirstData(set.first);
        // A last day one before the first makes the range empty, so a full computation has every
        // day to write.
        t->SetLastData(static_cast<short>(set.first - 1));
        t->SetActiveStatus(1);
        delete t;
    }
}

const GroupSet& DemoGroups() {
    // Built by the first call only; later calls return the same set, and the reference stays good
    // until the process exits.
    static const GroupSet set = Build();
    return set;
}

}  // namespace seriesbench
