// The feed benchmarks' home: a scratch suite home holding a demo database of
// 1,000 stocks and a runtime folder of its own, with the clock fixed inside
// the market hours. Removed at exit, after the feed server is told to quit.
#pragma once

#include "platform/rtfeed/rtticker.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace feedbench {

inline constexpr int kSymbols = 1000;

// The stocks' symbols; the home is made on first use.
const std::vector<std::string>& Symbols();

// The feed UseFeed keeps: whether it is the one asked for; its tickers.
bool RunningFeed(long long speed, const std::type_info* kind);
void StartFeed(long long speed, const std::type_info* kind);
std::vector<std::unique_ptr<RTTicker>>& OpenTickers();

// A feed server simulating at `speed` feed seconds per real second, with
// one ticker of the kind open on every symbol. The feed and its tickers are
// kept for the next call asking for the same: a benchmark called again (as
// the runner does while it sizes its runs, and for each repetition) goes on
// in the steady state instead of starting the server and opening every
// symbol anew. Another speed or kind stops the feed and starts a fresh one.
// Aborts when the server does not answer.
template <class Ticker>
void UseFeed(long long speed) {
    if (RunningFeed(speed, &typeid(Ticker))) return;
    StartFeed(speed, &typeid(Ticker));
    for (const std::string& symbol : Symbols()) {
        OpenTickers().emplace_back(new Ticker);
        OpenTickers().back()->Open(symbol.c_str(), RTMODE_QUOTES);
    }
}
// Closes the tickers, disconnects and tells the server to quit.
void StopFeed();

// Waits for the feed's descriptor (at most `ms`) and dispatches.
void Pump(int ms);

}  // namespace feedbench
