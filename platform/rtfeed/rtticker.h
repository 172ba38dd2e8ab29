// The feed's tickers: RTTicker follows one symbol live (quote, trades,
// bid/ask and bars built for its view interval); RTHistoricalTicker holds
// one symbol's daily or weekly history. Both are subscribed while open and
// subscribed again by themselves after the service reconnects. The order of
// the virtual operations is part of the interface: subclasses in other
// deliverables override them by position.
#pragma once

#include "platform/base/pricedata.h"
#include "platform/rtfeed/rtrecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ll {
class FeedDispatch;
}

// Open modes of RTTicker.
enum : int { RTMODE_ALERTS = 0, RTMODE_QUOTES = 3 };

class FLINTO_API RTTicker {
public:
    // Tickers come zero-filled from the library's own allocator; a failed
    // allocation gives a null pointer. Subclasses inherit both.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object) noexcept;

    RTTicker();
    RTTicker(const RTTicker&) = delete;
    RTTicker& operator=(const RTTicker&) = delete;

    // Slot 0. Closes the ticker.
    virtual ~RTTicker();
    // Slots 1-10: what the feed delivers. The defaults keep the ticker's
    // state (quote, description, class, bars) and call the notifications.
    virtual void OnHeartbeat();
    virtual void OnResponse(const RTResponse& response);                 // calls OnNotifyIsValid
    virtual void OnBackground(const char* description, ClassType type);  // description and class
    virtual void OnTick(const RTTick& tick);                             // quote; OnNotifyTick
    virtual void OnDelayedTick(const RTTick& tick);                      // as OnTick
    virtual void OnPrice(const RTPriceData& bar);                        // bars; OnNotifyPrice(Change), OnDataChange
    virtual void OnDelayedPrice(const RTPriceData& bar);                 // as OnPrice
    virtual void OnBidAsk(const RTQuoteBidAsk& bidAsk);                  // quote; OnNotifyBidAsk
    virtual void OnDelayedBidAsk(const RTQuoteBidAsk& bidAsk);           // as OnBidAsk
    virtual void OnQuote(const RTQuote& quote);                          // quote; OnNotifyQuote
    // Slots 11-17: notifications for subclasses; the defaults do nothing.
    virtual void OnNotifyIsValid(int valid);  // after each open: the symbol is known
    virtual void OnNotifyTick(const RTTick& tick);
    virtual void OnNotifyPrice(const RTPriceData& bar);        // a new bar
    virtual void OnNotifyPriceChange(const RTPriceData& bar);  // the newest bar changed
    virtual void OnNotifyBidAsk(const RTQuoteBidAsk& bidAsk);
    virtual void OnNotifyQuote(const RTQuote& quote);
    virtual void OnDataChange();  // the bars changed

    // Subscribes to the symbol (at most 16 characters); mode RTMODE_QUOTES or
    // RTMODE_ALERTS. Nonzero when subscribed: the symbol's description,
    // class, quote and bars have then arrived (m_Count is 0 for a symbol the
    // feed does not know). 0 past the service's symbol limit, and while the
    // service is not connected; the ticker then keeps the symbol and is
    // subscribed again at the next connect (or Reconnect).
    int Open(const char* symbol, int mode);
    void Close();
    // Subscribes again (everything is sent anew); nonzero when sent.
    int Reconnect();
    // Asks for the quote and the bars again; nonzero when asked.
    int Refresh();
    // Copies the current quote; nonzero when one has arrived.
    int GetQuote(RTQuote& quote);
    // The class's name as the data model gives it ("Stock" ...).
    const char* GetClassNameA();
    // Bars span this many seconds (60 to 3600; 60 until set). Nonzero when
    // accepted; an open ticker then holds its bars rebuilt for the interval.
    int SetViewInterval(int seconds);
    int GetCount();
    // Bar index 0 is the newest; nonzero when filled.
    int GetAt(int index, RTPriceData& bar);
    // The newest bar, then each call one older; nonzero while a bar was copied.
    int GetLastPrice(RTPriceData& bar);
    int GetPrevPrice(RTPriceData& bar);
    // The symbol's attribute mask (ATTR_OPEN 0x01, ATTR_HIGHLOW 0x02,
    // ATTR_CLOSE 0x04, ATTR_VOLUME 0x08 ... of the daily ticker).
    int GetAttributes();

    int m_Count;  // bars held; 0 while the symbol is unknown
    char m_Symbol[17];
    char m_Description[40];  // up to 39 characters
    ClassType m_ClassType;
    RTQuote m_Quote;  // size 0 until a quote arrived

protected:
    void SetDescription(const char* text);

private:
    friend class ll::FeedDispatch;
    // Makes the bar the newest, the newest before it the next older; once
    // the ticker holds the most it keeps, the oldest goes. Both keep m_Count.
    void PushBar(const RTPriceData& bar);
    void ClearBars();

    // A trade touches the quote, the view interval and the newest bar, so
    // these lie side by side after the quote and the rest lies beyond:
    // with the allocator's 16-byte header the quote's trade fields take two
    // cache lines and the interval and the newest bar one more (the known
    // interval start lies at the end of the line before).
    char className_[16] = {};
    int attributes_ = 0;
    int32_t knownStart_ = -1;  // the start of an interval of interval_ a trade fell in; -1 none
    int interval_ = 60;
    RTPriceData newest_{};  // valid while held_
    bool held_ = false;
    bool barsFromTrades_ = false;  // the server sends trades only; the ticker builds the bars
    uint32_t handle_ = 0;          // the subscription's handle; 0 while closed
    int32_t result_ = 0;           // of the last reply: 1 known, 0 unknown, -1 refused (the symbol limit)
    int mode_ = RTMODE_QUOTES;
    std::size_t cursor_ = 0;  // GetPrevPrice's next index
    // The bars before the newest: oldest first, the oldest at oldest_. They
    // fill the vector in order; once it holds the most a ticker keeps, a
    // new bar takes the oldest one's place, so the bars stay where they are
    // and no storage is made or freed as the feed goes on.
    std::vector<RTPriceData> older_;
    std::size_t oldest_ = 0;
};

class FLINTO_API RTHistoricalTicker {
public:
    RTHistoricalTicker();
    RTHistoricalTicker(const RTHistoricalTicker&) = delete;
    RTHistoricalTicker& operator=(const RTHistoricalTicker&) = delete;

    virtual ~RTHistoricalTicker();  // closes
    virtual void OnHeartbeat();
    virtual void OnResponse(const RTResponse& response);  // calls OnNotifyIsValid
    virtual void OnBackground(const char* description, ClassType type);
    virtual void OnPrice(const tagPriceData& record);  // stores; OnNotifyPriceChange when a held day changed
    virtual void OnNotifyIsValid(int valid);
    virtual void OnNotifyPriceChange(const tagPriceData& record);
    virtual void OnDataChange();  // after every delivery

    // Asks for the symbol's history as its price file holds it; nonzero when
    // it has arrived, 0 for a symbol without a price file (GetCount 0) or
    // while the service is not connected (it is asked for at the next connect).
    int Open(const char* symbol);
    void Close();
    int Refresh();
    // 1 weekly, 0 daily (the default); an open ticker is delivered anew.
    int SetViewWeekly(int weekly);
    int GetCount();
    // Record index 0 is the newest; a holiday has weekday code 7.
    int GetAt(int index, tagPriceData& record);
    // The price file's attribute mask in the view's mode.
    int GetAttributes();

    char m_Symbol[17];
    char m_Description[40];

private:
    friend class ll::FeedDispatch;
    int Request();

    uint32_t handle_ = 0;
    int weekly_ = 0;
    int attributes_ = 0;
    int32_t result_ = 0;                  // of the last reply: 1 when the history arrived
    std::vector<tagPriceData> records_;   // oldest first
    std::vector<tagPriceData> previous_;  // what was held before the delivery under way
};
