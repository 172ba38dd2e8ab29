// The four-slot cache of tickers other than the bound one, opened for
// TickerRule( and TickerUDF(: a hit scores 2, every look-up ages the scores
// by 1, and a miss replaces the free or lowest-scored slot not in use.
#pragma once

class IndicatorLibrary;
class Ticker;

namespace ll::rules {

// The ticker of a symbol, opened when not held, and counted in use until
// Release; null for an empty symbol, one that does not open, or when every
// slot is in use.
Ticker* AcquireTicker(const char* symbol);
// The slot's own library bound to its ticker, made on first need; null when
// it cannot be made.
IndicatorLibrary* CachedLibrary(Ticker* ticker);
void ReleaseTicker(Ticker* ticker);
// Deletes every slot's library and ticker.
void EmptyTickerCache();

}  // namespace ll::rules
