// RTHistoricalTicker: one symbol's daily or weekly records as the feed
// server reads them from the price file. Each delivery replaces what was
// held; a day whose record changed from the one held before is told to
// OnNotifyPriceChange as it arrives.
#include "platform/rtfeed/rtticker.h"

#include "platform/base/fixedtext.h"
#include "platform/rtfeed/internal/session.h"

#include <algorithm>
#include <cstring>

namespace {

ll::feed::Session& session() { return ll::feed::Session::Get(); }

bool SameRecord(const tagPriceData& a, const tagPriceData& b) {
    return a.weekday == b.weekday && a.date == b.date && a.open == b.open && a.high == b.high && a.low == b.low &&
           a.close == b.close && a.volume == b.volume && a.openInterest == b.openInterest;
}

}  // namespace

RTHistoricalTicker::RTHistoricalTicker() : m_Symbol{}, m_Description{} {}

RTHistoricalTicker::~RTHistoricalTicker() { Close(); }

void RTHistoricalTicker::OnHeartbeat() {}

void RTHistoricalTicker::OnResponse(const RTResponse& response) { OnNotifyIsValid(response.result > 0 ? 1 : 0); }

void RTHistoricalTicker::OnBackground(const char* description, ClassType) { ll::CopyText(m_Description, description); }

void RTHistoricalTicker::OnPrice(const tagPriceData& record) {
    records_.push_back(record);
    auto held = std::lower_bound(previous_.begin(), previous_.end(), record.date,
                                 [](const tagPriceData& r, int16_t date) { return r.date < date; });
    if (held != previous_.end() && held->date == record.date && !SameRecord(*held, record)) OnNotifyPriceChange(record);
}

void RTHistoricalTicker::OnNotifyIsValid(int) {}
void RTHistoricalTicker::OnNotifyPriceChange(const tagPriceData&) {}
void RTHistoricalTicker::OnDataChange() {}

int RTHistoricalTicker::Open(const char* symbol) {
    if (!symbol || !ll::feed::IsValidSymbol(symbol)) return 0;
    ll::CopyText(m_Symbol, symbol);
    if (!handle_) handle_ = session().Register(ll::feed::Kind::Historical, this);
    return Request();
}

void RTHistoricalTicker::Close() {
    if (!handle_) return;
    session().Unregister(handle_);
    handle_ = 0;
}

int RTHistoricalTicker::Refresh() { return handle_ ? Request() : 0; }

int RTHistoricalTicker::SetViewWeekly(int weekly) {
    if (weekly_ != (weekly ? 1 : 0)) records_.clear();  // the other view's records are no days of this one
    weekly_ = weekly ? 1 : 0;
    return handle_ ? Request() : 1;
}

// Asks for the records in the view's mode and waits for them.
int RTHistoricalTicker::Request() {
    const bool sent =
        session().Send([&](ll::feed::FrameWriter& out) { out.History(handle_, weekly_, m_Symbol); }, handle_, 1);
    return sent && session().AwaitReplies(handle_) && result_ > 0 ? 1 : 0;
}

int RTHistoricalTicker::GetCount() { return static_cast<int>(records_.size()); }

int RTHistoricalTicker::GetAt(int index, tagPriceData& record) {
    if (index < 0 || static_cast<std::size_t>(index) >= records_.size()) return 0;
    record = records_[records_.size() - 1 - static_cast<std::size_t>(index)];
    return 1;
}

int RTHistoricalTicker::GetAttributes() { return attributes_; }
