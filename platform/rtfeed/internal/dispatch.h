// The session's hands inside the feed's objects: it subscribes them again
// after a connect and delivers each notice to the object of its handle. A
// friend of the object classes, so their state stays private.
#pragma once

#include "platform/rtfeed/internal/protocol.h"
#include "platform/rtfeed/internal/session.h"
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
    // A trade to the ticker registered under the handle; inline, as the
    // feed's bulk. OnTick may close or delete the ticker.
    static void Tick(RTTicker* ticker, uint32_t handle, const RTTick& tick) {
        ticker->OnTick(tick);
        if (feed::Session::Get().Find(handle, feed::Kind::Ticker) == ticker && ticker->barsFromTrades_)
            ticker->AddTradeToBars(tick);
    }
    static void Heartbeat(feed::Kind kind, void* object);
    // Asks for the memory a notice to the object touches; changes nothing.
    static void Prefetch(feed::Kind kind, const void* object);

private:
    static void ToTicker(RTTicker* ticker, const feed::Notice& notice);
    static void ToHistorical(RTHistoricalTicker* ticker, const feed::Notice& notice);
    static void ToNews(RTNewsHeadlines* list, const feed::Notice& notice);
};

}  // namespace ll
