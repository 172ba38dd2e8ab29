// What a trade does to a quote and to the bars of a view interval. The
// feed server builds history with these and tickers build their live bars
// with them, so both give the same bars for the same trades.
#pragma once

#include "platform/rtfeed/api.h"

#include "platform/rtfeed/rtrecords.h"

namespace ll::feed {

inline constexpr int kMinInterval = 60, kMaxInterval = 3600, kDefaultInterval = 60;

// The start of the interval a time of day falls in.
inline int32_t IntervalStart(int32_t time, int32_t interval) { return time - time % interval; }

// Whether the trade falls in the bar (same day and interval start).
inline bool InBar(const RTPriceData& bar, const RTTick& tick, int32_t interval) {
    return bar.size == sizeof(RTPriceData) && bar.day == tick.day && bar.time == IntervalStart(tick.time, interval) &&
           bar.interval == interval;
}

// Folds the trade into the bar of its interval: when `bar` is that bar (same
// day and interval start) it is updated and the result is false; otherwise
// `bar` becomes a new bar of the trade alone and the result is true.
FLINTO_API bool AddTradeToBar(RTPriceData& bar, const RTTick& tick, int32_t interval);

// Folds the trade into the quote: last price and its volume, the day's
// volume, high, low and open, and the quote's moment; a trade of a new day
// first moves the last price and volume to yesterday's.
FLINTO_API void AddTradeToQuote(RTQuote& quote, const RTTick& tick);

// Puts the bid and ask into the quote.
FLINTO_API void AddBidAskToQuote(RTQuote& quote, const RTQuoteBidAsk& bidAsk);

}  // namespace ll::feed
