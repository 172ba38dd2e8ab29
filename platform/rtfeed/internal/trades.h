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
// (the trade time's interval start): when `bar` is that bar (same day and
// interval start) it is updated and the result is false; otherwise `bar`
// becomes a new bar of the trade alone and the result is true.
inline bool AddTradeToBar(RTPriceData& bar, const RTTick& tick, int32_t interval, int32_t start) {
    if (InBar(bar, tick, interval, start)) {
        if (tick.price > bar.high) bar.high = tick.price;
        if (tick.price < bar.low) bar.low = tick.price;
        bar.close = tick.price;
        bar.volume += tick.volume;
        bar.ticks += 1;
        return false;
    }
    bar = RTPriceData{};
    bar.size = sizeof(RTPriceData);
    bar.interval = interval;
    bar.ticks = 1;
    bar.day = tick.day;
    bar.time = start;
    bar.open = bar.high = bar.low = bar.close = tick.price;
    bar.volume = tick.volume;
    return true;
}
inline bool AddTradeToBar(RTPriceData& bar, const RTTick& tick, int32_t interval) {
    return AddTradeToBar(bar, tick, interval, IntervalStart(tick.time, interval));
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
