// A feed inside the program, for tests of what stands on the feed library:
// while an InProcessFeed lives, RTServiceConnect links to it instead of the
// feed server. It serves through the same core as the server does, so
// tickers, histories and headline lists behave as they do over the socket;
// what it serves is what the test puts in, and live data go out when the
// test publishes them (they arrive at the next RTServiceDispatch, or inside
// a call that waits for the feed).
#pragma once

#include "platform/base/pricedata.h"
#include "platform/rtfeed/rtrecords.h"

#include <memory>
#include <string>
#include <vector>

namespace ll {

class FLINTO_API InProcessFeed {
public:
    InProcessFeed();
    // Disconnects the service and takes the feed away.
    ~InProcessFeed();
    InProcessFeed(const InProcessFeed&) = delete;
    InProcessFeed& operator=(const InProcessFeed&) = delete;

    // What the feed knows. A symbol must be added before its data.
    void AddSymbol(const std::string& symbol, int32_t classType, const std::string& description,
                   int32_t attributes = 0x4F, const std::string& className = "Stock");
    // The bars an open brings, oldest first, whatever the view interval.
    void SetBars(const std::string& symbol, std::vector<RTPriceData> bars);
    void SetQuote(const std::string& symbol, const RTQuote& quote);
    // Daily (weekly false) or weekly records, oldest first.
    void SetHistory(const std::string& symbol, bool weekly, std::vector<tagPriceData> records);
    void SetArticle(const std::string& item, std::vector<std::string> lines);

    // Live data, to the symbol's subscribers; a bar also becomes the newest
    // of the bars an open brings, a trade folds into the quote.
    void Tick(const std::string& symbol, const RTTick& tick);
    void BidAsk(const std::string& symbol, const RTQuoteBidAsk& bidAsk);
    void Price(const std::string& symbol, const RTPriceData& bar);
    // symbol "" for news about no symbol.
    void Headline(const std::string& symbol, const RTHeadline& headline);

    void SetLimit(int limit);
    void RefuseNextLogin();
    // The link is lost, as if the server had dropped it.
    void Drop();

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace ll
