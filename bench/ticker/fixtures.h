// Benchmark fixtures: ticker files written byte by byte into a scratch suite
// home (removed at exit), so the benchmarks need no other tool. Every file is
// a stock with "D" prices, a record per business day and the usual header.
#pragma once

#include <string>
#include <vector>

namespace tickerbench {

struct TickerSet {
    std::string directory;  // ends with '/'
    std::vector<std::string> symbols;
    int days = 0;
};

// The scratch suite home: set as TOV_HOME, with the equity path and an empty
// master list in it.
const std::string& SuiteHome();

// `count` tickers of `days` records each from business day `firstDay`, in a
// directory of their own under the suite home; with `listed`, each also gets
// a master record.
TickerSet MakeTickers(const std::string& name, int count, int days, short firstDay, bool listed);

// First days of the fixtures: 1999 (twenty years of holidays ahead) and 1945
// (before the holiday calendar starts in 1970, so no holiday year is ever
// loaded; this separates the holiday cache's cost from the record cache's).
inline constexpr short kFirstDay1999 = 5000;
inline constexpr short kFirstDay1945 = -9000;

// The process's resident memory in KiB.
long ResidentKb();

}  // namespace tickerbench
