// The tickers' own allocator: zero-filled blocks packed side by side in
// chunks of the library's, so that a thousand tickers take a few dozen pages
// instead of one page each between their bars. A feed's trades go round
// every ticker, so the fewer pages the tickers span, the fewer misses each
// trade costs. Freed blocks are kept for tickers of the same size.
#pragma once

#include <cstddef>

namespace ll::feed {

// Null when the memory cannot be had.
void* TickerAllocate(std::size_t size) noexcept;
// A block from TickerAllocate, or null.
void TickerFree(void* block) noexcept;

}  // namespace ll::feed
