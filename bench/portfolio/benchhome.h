// The portfolio benchmarks' database: a scratch suite home filled by the demo
// maker (three years of 400 stocks), removed at exit, and the books the
// benchmarks work on, made in memory from its stocks.
#pragma once

#include "portfolio/core/transbook.h"

#include <string>
#include <vector>

namespace portfoliobench {

inline constexpr int kAccounts = 100;
inline constexpr int kTransactions = 500;  // per account
inline constexpr int kOpen = 300;          // of them open, the rest closed positions and cash

// Builds the home on first use (TOV_HOME, the current directory and the
// clock point at it); the last demo day.
short DemoHome();

// 100 accounts of 500 transactions, the open positions on demo stocks over
// the last two years; stopKind 0 cycles through every stop kind, else every
// open position has that one. Rule stops run the demo's rule file over the
// tests' price fields.
std::vector<TransBook> MakeAccounts(char stopKind);

// A book of closed positions (each with its journal row) and cash rows.
TransBook ClosedAndCash(int rows);

// A scratch file path in the home.
std::string HomeFile(const char* name);

}  // namespace portfoliobench
