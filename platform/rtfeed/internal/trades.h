// What a trade does to a quote and to the bars of a view interval. The
// feed server builds history with these and tickers build their live bars
// with them, so both give the same bars for the same trades. A quote's day
// turns over with the first trade of a new day: the day before's last price
// and volume become yesterday's. Inline: every trade at both ends runs them.
#pragma once

#include "platform/rtfeed/rtrecords.h"

namespace ll::feed {

inline constexpr int kMinInterval = 60, kMaxInterval = 3600, kDefaultInterval = 60;

// The start of the interval a time of day falls in.
inline int32_t IntervalStart(int32_t time, int32_t interval) { return time - time % interval; }

// IntervalStart through a start worked out before: `known` is the start of
// an interval of `interval` seconds that a time of 0 or more fell in, or -1.
// Every time from there up to the interval's end has that start, so only a
// time outside it divides; a time of 0 or more leaves its start in `known`.
// The interval must be the one `known` was worked out for.
inline int32_t IntervalStart(int32_t time, int32_t interval, int32_t& known) {
    if (known >= 0 && time >= known && time - known < interval) return known;
    const int32_t start = IntervalStart(time, interval);
    if (time >= 0) known = start;
    return start;
}

// Whether the trade falls in the bar: same day, interval and interval start
// (`start`, the trade time's).
inline bool InBar(const RTPriceData& bar, const RTTick& tick, int32_t interval, int32_t start) {
    return bar.size == sizeof(RTPriceData) && bar.day == tick.day && bar.time == start && bar.interval == interval;
}
inline bool InBar(const RTPriceData& bar, const RTTick& tick, int32_t interval) {
    return InBar(bar, tick, interval, IntervalStart(tick.time, interval));
}

// Folds the trade into the bar of its interval, which starts at `start`
// (the trade time's interval start), into `out`, which may be `bar`: when
// `bar` is that bar (same day and interval start) `out` becomes `bar` with
// the trade and the result is false; otherwise `out` becomes a new bar of
// the trade alone and the result is true. `out` is written field by field,
// so reads of single fields (or CopyBar) take them from the stores at once
// instead of waiting for them to reach the cache, as wider reads would.
inline bool AddTradeToBar(const RTPriceData& bar, RTPriceData& out, const RTTick& tick, int32_t interval,
                          int32_t start) {
    const bool fresh = !InBar(bar, tick, interval, start);  // else size, interval, day and time stay as they are
    out.size = sizeof(RTPriceData);
    out.reserved = fresh ? 0 : bar.reserved;
    out.interval = interval;
    out.ticks = fresh ? 1 : bar.ticks + 1;
    out.day = tick.day;
    out.time = start;
    out.open = fresh ? tick.price : bar.open;
    out.high = fresh || tick.price > bar.high ? tick.price : bar.high;
    out.low = fresh || tick.price < bar.low ? tick.price : bar.low;
    out.close = tick.price;
    out.volume = fresh ? tick.volume : bar.volume + tick.volume;
    out.openInterest = fresh ? 0 : bar.openInterest;
    return fresh;
}
inline bool AddTradeToBar(RTPriceData& bar, const RTTick& tick, int32_t interval) {
    return AddTradeToBar(bar, bar, tick, interval, IntervalStart(tick.time, interval));
}

// Copies a bar field by field: the copy of a bar AddTradeToBar has just
// written. The reads are kept apart, since the compiler would merge them
// into wider ones, each spanning several of those stores and waiting for
// them to reach the cache.
inline void CopyBar(RTPriceData& to, const RTPriceData& from) {
    const auto apart = [] { asm volatile("" ::: "memory"); };
    to.size = from.size;
    to.reserved = from.reserved;
    apart();
    to.interval = from.interval;
    apart();
    to.ticks = from.ticks;
    apart();
    to.day = from.day;
    apart();
    to.time = from.time;
    apart();
    to.open = from.open;
    apart();
    to.high = from.high;
    apart();
    to.low = from.low;
    apart();
    to.close = from.close;
    apart();
    to.volume = from.volume;
    apart();
    to.openInterest = from.openInterest;
}

// Folds the trade into the quote: last price and its volume, the day's
// volume, high, low and open, and the quote's moment; a trade of a new day
// first moves the last price and volume to yesterday's.
inline void AddTradeToQuote(RTQuote& quote, const RTTick& tick) {
    const bool newDay = quote.size == 0 || quote.date != tick.day;
    if (newDay && quote.size != 0) {  // the day before ends with its last trade
        quote.yesterdayClose = quote.last;
        quote.yesterdayVolume = quote.volume;
    }
    quote.size = sizeof(RTQuote);
    if (newDay) quote.volume = 0, quote.open = quote.high = quote.low = 0;
    if (quote.open == 0) quote.open = tick.price;
    if (quote.high == 0 || tick.price > quote.high) quote.high = tick.price;
    if (quote.low == 0 || tick.price < quote.low) quote.low = tick.price;
    quote.last = tick.price;
    quote.tradeVolume = tick.volume;
    quote.volume += tick.volume;
    quote.date = tick.day;
    quote.time = tick.time;
}

// Puts the bid and ask into the quote.
inline void AddBidAskToQuote(RTQuote& quote, const RTQuoteBidAsk& bidAsk) {
    quote.size = sizeof(RTQuote);
    quote.bid = bidAsk.bid;
    quote.ask = bidAsk.ask;
    quote.bidSize = bidAsk.bidSize;
    quote.askSize = bidAsk.askSize;
}

}  // namespace ll::feed
