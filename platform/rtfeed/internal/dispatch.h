// The session's hands inside the feed's objects: it subscribes them again
// after a connect and delivers each notice to the object of its handle. A
// friend of the object classes, so their state stays private.
#pragma once

#include "platform/rtfeed/internal/protocol.h"
#include "platform/rtfeed/internal/session.h"
#include "platform/rtfeed/internal/trades.h"
#include "platform/rtfeed/rtticker.h"

#include <cstdint>

class RTHistoricalTicker;
class RTNewsHeadlines;

namespace ll {

class FeedDispatch {
public:
    // Writes the requests that subscribe the object anew; the number of
    // replies they will bring.
    static int Resubscribe(feed::Kind kind, void* object, feed::FrameWriter& out);
    // Hands the notice to the object registered under its handle.
    static void Deliver(feed::Kind kind, void* object, const feed::Notice& notice);
    // A trade to the ticker registered under the handle: its quote, then,
    // for a ticker whose bars the feed builds from the trades, the bar it
    // falls in. Inline, as the feed's bulk. OnTick may close or delete the
    // ticker.
    static void Tick(RTTicker* ticker, uint32_t handle, const RTTick& tick) {
        ticker->OnTick(tick);
        if (feed::Session::Get().Find(handle, feed::Kind::Ticker) != ticker || !ticker->barsFromTrades_) return;
        static const RTPriceData none{};
        RTPriceData bar;
        feed::AddTradeToBar(ticker->held_ ? ticker->newest_ : none, bar, tick, ticker->interval_,
                            feed::IntervalStart(tick.time, ticker->interval_, ticker->knownStart_));
        ticker->OnPrice(bar);
    }
    static void Heartbeat(feed::Kind kind, void* object);
    // Asks for the memory a notice to the object touches (a trade touches
    // a ticker from its start to its newest bar's end); changes nothing.
    static void Prefetch(feed::Kind kind, const void* object) {
        if (kind != feed::Kind::Ticker) return;
        const auto* t = static_cast<const RTTicker*>(object);
        const char* end = reinterpret_cast<const char*>(&t->barsFromTrades_);
        for (const char* line = static_cast<const char*>(object); line <= end; line += 64) __builtin_prefetch(line);
        __builtin_prefetch(end);
    }

private:
    static void ToTicker(RTTicker* ticker, const feed::Notice& notice);
    static void ToHistorical(RTHistoricalTicker* ticker, const feed::Notice& notice);
    static void ToNews(RTNewsHeadlines* list, const feed::Notice& notice);
};

}  // namespace ll
