// The feed benchmarks' home: a scratch suite home holding a demo database of
// 1,000 stocks and a runtime folder of its own, with the clock fixed inside
// the market hours. Removed at exit, after the feed server is told to quit.
#pragma once

#include "platform/rtfeed/rtticker.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace feedbench {

inline constexpr int kSymbols = 1000;

// The stocks' symbols; the home is made on first use.
const std::vector<std::string>& Symbols();

// Connects to a fresh feed server that simulates at `speed` feed seconds
// per real second; aborts when it cannot.
void StartFeed(long long speed);
// Disconnects and tells the server to quit.
void StopFeed();

// Opens one ticker of the kind on every symbol.
template <class Ticker>
std::vector<std::unique_ptr<Ticker>> OpenAll() {
    std::vector<std::unique_ptr<Ticker>> tickers;
    for (const std::string& symbol : Symbols()) {
        tickers.emplace_back(new Ticker);
        tickers.back()->Open(symbol.c_str(), RTMODE_QUOTES);
    }
    return tickers;
}

// Waits for the feed's descriptor (at most `ms`) and dispatches.
void Pump(int ms);

}  // namespace feedbench
