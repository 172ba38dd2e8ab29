// The engine's own steps behind Transaction's: the stop test with the rule
// a run of Update has compiled and bound (null when none is), and the
// ticker of a position opened read-only and quietly.
#pragma once

#include "market/ticker.h"
#include "portfolio/core/transaction.h"

#include <memory>

class StopSignals;

namespace ll {

// Tests the stop once; a rule stop runs its rule only on boundRules.
void EvaluateStopWith(Transaction& t, int keepFirst, StopSignals* boundRules);

struct TickerCloser {
    void operator()(Ticker* ticker) const { delete ticker; }
};
using TickerPtr = std::unique_ptr<Ticker, TickerCloser>;

// The position's ticker, read-only with the class of the master list; null
// when there is none. Failures show nothing.
TickerPtr OpenPositionTicker(const Transaction& t);

}  // namespace ll
