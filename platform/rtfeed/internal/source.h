// Where the feed's data come from: the feed server simulates them or replays
// a recorded session, and tests inject them in-process. A source answers
// for single symbols and publishes live data through the core as its clock
// moves on; the core does the rest (connections, subscriptions, news).
#pragma once

#include "platform/base/pricedata.h"
#include "platform/rtfeed/rtrecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ll::feed {

class FeedCore;

struct SymbolInfo {
    int32_t classType = 0;
    int32_t attributes = 0;
    std::string className;
    std::string description;
};

class FeedSource {
public:
    virtual ~FeedSource() = default;

    // The name clients show for the server.
    virtual std::string Name() = 0;
    // Whether tickers build their bars from the trades; otherwise the
    // source publishes bars itself.
    virtual bool BarsFromTrades() = 0;

    // False for a symbol the source does not know.
    virtual bool Describe(const std::string& symbol, SymbolInfo& info) = 0;
    // Live publication of a known symbol, under the core's id for it,
    // starts (the first subscriber) or stops (the last one left).
    virtual void Watch(int id, const std::string& symbol, bool on) = 0;
    // A watched symbol's quote and its bars for the interval, oldest first.
    virtual void Snapshot(int id, int32_t interval, RTQuote& quote, std::vector<RTPriceData>& bars) = 0;
    // A trade of a watched symbol at the source's present moment, published
    // as if it had happened there; false when the source cannot place one.
    virtual bool Trade(int id, double price, uint32_t volume, FeedCore& core) = 0;

    // The symbol's daily or weekly history as its price file holds it;
    // false when it has none.
    virtual bool History(const std::string& symbol, bool weekly, SymbolInfo& info,
                         std::vector<tagPriceData>& records) = 0;
    // The lines of the article behind a headline item; none when unknown.
    virtual void Article(const std::string& item, std::vector<std::string>& lines) = 0;

    // Moves the source's clock to the present and publishes what fell due,
    // stopping early while the core is congested. The milliseconds until
    // more falls due, or -1 when nothing ever will.
    virtual int Advance(FeedCore& core) = 0;
};

}  // namespace ll::feed
