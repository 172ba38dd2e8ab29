// Trades into quotes. A quote's day turns over with the first
// trade of a new day: the day before's last price and volume become
// yesterday's.
#include "platform/rtfeed/internal/trades.h"

namespace ll::feed {

void AddTradeToQuote(RTQuote& quote, const RTTick& tick) {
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

void AddBidAskToQuote(RTQuote& quote, const RTQuoteBidAsk& bidAsk) {
    quote.size = sizeof(RTQuote);
    quote.bid = bidAsk.bid;
    quote.ask = bidAsk.ask;
    quote.bidSize = bidAsk.bidSize;
    quote.askSize = bidAsk.askSize;
}

}  // namespace ll::feed
