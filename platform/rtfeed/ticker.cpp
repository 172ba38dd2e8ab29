// RTTicker: a subscription and the state the feed keeps in it. The ticker
// holds at most kMaxBars bars, dropping the oldest; requests that bring
// bars (open, a new interval) wait for them, so the caller reads them at
// once.
#include "platform/rtfeed/rtticker.h"

#include "platform/base/fixedtext.h"
#include "platform/rtfeed/internal/session.h"
#include "platform/rtfeed/internal/tickerheap.h"
#include "platform/rtfeed/internal/trades.h"

#include <cstring>

namespace {

// Counts the newest bar too, which is kept in newest_ outside the vector, so older_ holds at most
// 8191 bars.
constexpr std::size_t kMaxBars = 8192;

ll::feed::Session& session() { return ll::feed::Session::Get(); }

}  // namespace

// Being noexcept, this may return null; a new-expression then yields null without running the
// constructor, so the creator has to test the pointer.
void* RTTicker::operator new(std::size_t size) noexcept { return ll::feed::TickerAllocate(size); }

void RTTicker::operator delete(void* object) noexcept { ll::feed::TickerFree(object); }

RTTicker::RTTicker() : m_Count(0), m_Symbol{}, m_Description{}, m_ClassType{}, m_Quote{} {}

RTTicker::~RTTicker() { Close(); }

void RTTicker::OnHeartbeat() {}

void RTTicker::OnResponse(const RTResponse& response) { OnNotifyIsValid(response.result > 0 ? 1 : 0); }

void RTTicker::OnBackground(const char* description, ClassType type) {
    SetDescription(description);
    m_ClassType = type;
}

// The quote takes in the trade before the notification, so a handler that reads the quote sees
// this tick in it.
void RTTicker::OnTick(const RTTick& tick) {
    ll::feed::AddTradeToQuote(m_Quote, tick);
    OnNotifyTick(tick);
}

void RTTicker::OnDelayedTick(const RTTick& tick) { OnTick(tick); }

void RTTicker::OnPrice(const RTPriceData& bar) {
    // A bar is matched against the newest one alone: the same day and time updates it in place,
    // and anything else is pushed as a new bar, even one with an earlier time. held_ keeps a stale
    // newest_ from matching after ClearBars.
    if (held_ && newest_.day == bar.day && newest_.time == bar.time) {
        ll::feed::CopyBar(newest_, bar);
        OnNotifyPriceChange(bar);
    } else {
        PushBar(bar);
        OnNotifyPrice(bar);
    }
    OnDataChange();
}

void RTTicker::OnDelayedPrice(const RTPriceData& bar) { OnPrice(bar); }

void RTTicker::OnBidAsk(const RTQuoteBidAsk& bidAsk) {
    ll::feed::AddBidAskToQuote(m_Quote, bidAsk);
    OnNotifyBidAsk(bidAsk);
}

void RTTicker::OnDelayedBidAsk(const RTQuoteBidAsk& bidAsk) { OnBidAsk(bidAsk); }

void RTTicker::OnQuote(const RTQuote& quote) {
    m_Quote = quote;
    OnNotifyQuote(quote);
}

void RTTicker::OnNotifyIsValid(int) {}
void RTTicker::OnNotifyTick(const RTTick&) {}
void RTTicker::OnNotifyPrice(const RTPriceData&) {}
void RTTicker::OnNotifyPriceChange(const RTPriceData&) {}
void RTTicker::OnNotifyBidAsk(const RTQuoteBidAsk&) {}
void RTTicker::OnNotifyQuote(const RTQuote&) {}
void RTTicker::OnDataChange() {}

int RTTicker::Open(const char* symbol, int mode) {
    if (!symbol || !ll::feed::IsValidSymbol(symbol)) return 0;
    // Must come before the copy below overwrites the old symbol. Reopening the same symbol keeps
    // the handle and just sends the open request again.
    if (handle_ && std::strcmp(symbol, m_Symbol) != 0) Close();
    ll::CopyText(m_Symbol, symbol);
    mode_ = mode;
    if (!handle_) handle_ = session().Register(ll::feed::Kind::Ticker, this);
    // A failure here leaves the handle registered; a later Open reuses it, and Close or the
    // destructor gives it up.
    if (!handle_ || !Reconnect() || !session().AwaitReplies(handle_)) return 0;
    return result_ >= 0 ? 1 : 0;
}

void RTTicker::Close() {
    if (!handle_) return;
    // The handle is cleared before anything is sent, so a nested Close returns at once; the copy
    // serves the two calls below.
    const uint32_t handle = handle_;
    handle_ = 0;
    session().Send([&](ll::feed::FrameWriter& out) { out.Handle(ll::feed::CLOSE, handle); });
    session().Unregister(handle);
}

int RTTicker::Reconnect() {
    if (!handle_) return 0;
    return session().Send([&](ll::feed::FrameWriter& out) { out.Open(handle_, mode_, interval_, m_Symbol); }, handle_,
                          1);
}

int RTTicker::Refresh() {
    if (!handle_) return 0;
    return session().Send([&](ll::feed::FrameWriter& out) { out.Handle(ll::feed::REFRESH, handle_); }, handle_, 1);
}

int RTTicker::GetQuote(RTQuote& quote) {
    if (m_Quote.size == 0) return 0;
    quote = m_Quote;
    return 1;
}

const char* RTTicker::GetClassNameA() { return className_; }

void RTTicker::SetDescription(const char* text) { ll::CopyText(m_Description, text); }

int RTTicker::SetViewInterval(int seconds) {
    if (seconds < ll::feed::kMinInterval || seconds > ll::feed::kMaxInterval) return 0;
    if (seconds == interval_) return 1;
    interval_ = seconds;
    knownStart_ = -1;
    // With no open handle the interval is just stored, and goes out with the next open request.
    // The result 1 means the interval was accepted, not that bars came.
    if (handle_ && session().Send([&](ll::feed::FrameWriter& out) { out.Interval(handle_, seconds); }, handle_, 1))
        session().AwaitReplies(handle_);
    return 1;
}

int RTTicker::GetCount() { return m_Count; }

int RTTicker::GetAt(int index, RTPriceData& bar) {
    const std::size_t n = older_.size();
    if (!held_ || index < 0 || static_cast<std::size_t>(index) > n) return 0;
    if (index == 0) {
        bar = newest_;
        return 1;
    }
    // Until the ring is full oldest_ is 0, so index 1 is the last slot. Full, with n = 8191 and
    // oldest_ = 3, index 1 gives 8193, wrapped to slot 2, and index 8191 gives slot 3, the oldest.
    std::size_t at = oldest_ + n - static_cast<std::size_t>(index);  // the index-th newest of the older bars
    if (at >= n) at -= n;
    bar = older_[at];
    return 1;
}

int RTTicker::GetLastPrice(RTPriceData& bar) {
    cursor_ = 0;
    return GetPrevPrice(bar);
}

// The cursor counts back from the newest bar, so a bar pushed during a walk shifts the indexes and
// the next call returns the same bar again. At the end the cursor stays put.
int RTTicker::GetPrevPrice(RTPriceData& bar) {
    if (!GetAt(static_cast<int>(cursor_), bar)) return 0;
    ++cursor_;
    return 1;
}

int RTTicker::GetAttributes() { return attributes_; }

// The vector takes room for every bar a ticker keeps at once (the system
// gives the pages as the bars fill them), so the bars are never copied to
// a larger vector as they would be while it grew.
void RTTicker::PushBar(const RTPriceData& bar) {
    if (held_ && older_.size() < kMaxBars - 1) {
        if (older_.capacity() == 0) older_.reserve(kMaxBars - 1);
        older_.push_back(newest_);
    } else if (held_) {
        // Once full, the previous newest bar takes the oldest one's slot and oldest_ moves on,
        // from 8190 back to 0.
        older_[oldest_] = newest_;
        oldest_ = oldest_ + 1 == older_.size() ? 0 : oldest_ + 1;
    }
    newest_ = bar;
    held_ = true;
    m_Count = static_cast<int>(older_.size()) + 1;
}

void RTTicker::ClearBars() {
    older_.clear();
    // Has to return to 0 with the clear, because older_ refills from slot 0 and GetAt counts from
    // oldest_.
    oldest_ = 0;
    held_ = false;
    m_Count = 0;
}
