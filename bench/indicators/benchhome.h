// The benchmarks' suite home: a scratch folder made once per run (removed at
// exit) holding a master list and daily tickers of 10,000 business days
// written through the data model, and the same bars as doubles for the
// reference libraries.
#pragma once

#include "market/ticker.h"

#include <string>
#include <vector>

namespace indicatorbench {

inline constexpr int kBars = 10000;

struct BenchHome {
    std::string dir;  // ends with '/'
    short first = 0, last = 0;
    Ticker* ticker = nullptr;                    // open for reading; its relative-strength ticker is "COMP"
    Ticker* future = nullptr;                    // "FUTR": the same bars with open interest
    std::vector<short> day;                      // the business day of each data bar, oldest first
    std::vector<double> open, high, low, close;  // the data bars' prices
    std::vector<double> volume, openInterest;
};

// Makes the home and the ticker "BENCH" on first use.
BenchHome& Home();

// A fresh scratch suite home, TOV_HOME pointing at it, removed at exit.
std::string MakeScratchHome(const char* name);

// Dates a folder an hour before its last change: a suite home as it stands
// between a user's changes, whose listing the library need not read again at
// every bind.
void AgeFolder(const std::string& folder);

}  // namespace indicatorbench
