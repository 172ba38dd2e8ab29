// Notices into the feed's objects. The bars an open brings are stored
// without a notification per bar and told once, with the reply; live data
// and history records go through the virtual operations. After each
// virtual call the object is looked up again, since the call may have
// closed or deleted it.
#include "platform/rtfeed/internal/dispatch.h"

#include "platform/base/fixedtext.h"
#include "platform/rtfeed/rtnews.h"
#include "platform/rtfeed/rtticker.h"

#include <string>

namespace ll {
namespace {

using feed::Kind;
using feed::Notice;

// Compares addresses only and doesn't read through object, so it can be asked about one that a
// virtual call has just deleted.
bool Alive(uint32_t handle, Kind kind, const void* object) { return feed::Session::Get().Find(handle, kind) == object; }

}  // namespace

void FeedDispatch::ToTicker(RTTicker* t, const Notice& n) {
    const uint32_t handle = n.handle;
    switch (n.type) {
    case feed::BACKGROUND: {
        // The attributes and class name are stored before OnBackground, so an override already
        // sees the new values.
        t->attributes_ = n.value;
        const std::string name(n.text), description(n.text2);
        ll::CopyText(t->className_, name);
        t->OnBackground(description.c_str(), static_cast<ClassType>(n.code));
        break;
    }
    case feed::QUOTE:
        t->OnQuote(n.quote);
        break;
    case feed::PRICE:
        t->OnPrice(n.bar);
        break;
    case feed::BARS:
        // A set flag starts the bars afresh, and a notice without it adds to those held. Records
        // lie end to end, so bar 2 starts at 2 * kBarSize.
        if (n.flag) t->ClearBars();
        for (uint16_t i = 0; i < n.count; ++i) t->PushBar(feed::GetBar(n.records + i * feed::kBarSize));
        break;
    case feed::REPLY: {
        // Both members are set before OnResponse so that it can read them. OnDataChange follows
        // only for a positive value: a reply of 0 or less brings OnResponse alone.
        t->result_ = n.value;
        t->barsFromTrades_ = n.flag != 0;
        t->OnResponse(RTResponse{n.code, n.value});
        if (n.value > 0 && Alive(handle, Kind::Ticker, t)) t->OnDataChange();
        break;
    }
    }
}

void FeedDispatch::ToHistorical(RTHistoricalTicker* h, const Notice& n) {
    const uint32_t handle = n.handle;
    switch (n.type) {
    case feed::BACKGROUND: {
        h->attributes_ = n.value;
        const std::string description(n.text2);
        h->OnBackground(description.c_str(), static_cast<ClassType>(n.code));
        break;
    }
    case feed::RECORDS:
        if (n.flag) {
            // The swap keeps the old records in previous_ while new ones arrive: with 5 held,
            // previous_ has 5 and records_ starts empty. Later notices without the flag add to the
            // same set, and the reply drops previous_.
            h->previous_.swap(h->records_);
            h->records_.clear();
        }
        // OnPrice may delete h, so the test runs before each record, and nothing after the loop
        // touches h.
        for (uint16_t i = 0; i < n.count && Alive(handle, Kind::Historical, h); ++i)
            h->OnPrice(feed::GetRecord(n.records + i * feed::kRecordSize));
        break;
    case feed::REPLY:
        h->previous_.clear();
        h->result_ = n.value;
        if (n.value <= 0) h->attributes_ = 0;
        h->OnResponse(RTResponse{n.code, n.value});
        // Unlike a ticker, a historical object gets OnDataChange even when the value is 0 or
        // negative, provided it outlived OnResponse.
        if (Alive(handle, Kind::Historical, h)) h->OnDataChange();
        break;
    }
}

void FeedDispatch::ToNews(RTNewsHeadlines* list, const Notice& n) {
    if (n.type == feed::NEWSDONE) {
        list->m_Complete = 1;
        return;
    }
    if (n.type != feed::HEADLINE) return;
    RTHeadline headline{};
    ll::CopyText(headline.item, n.text2);
    headline.date = n.date;
    headline.time = n.time;
    ll::CopyText(headline.text, n.text);
    list->Add(headline);
}

// Writes the object's request again under the handle it already has, so notices for that handle
// still find it. The result is 1 for the two kinds that handle a REPLY above, and 0 for news,
// though its request is written too.
int FeedDispatch::Resubscribe(Kind kind, void* object, feed::FrameWriter& out) {
    switch (kind) {
    case Kind::Ticker: {
        auto* t = static_cast<RTTicker*>(object);
        out.Open(t->handle_, t->mode_, t->interval_, t->m_Symbol);
        return 1;
    }
    case Kind::Historical: {
        auto* h = static_cast<RTHistoricalTicker*>(object);
        out.History(h->handle_, h->weekly_, h->m_Symbol);
        return 1;
    }
    case Kind::News: {
        auto* list = static_cast<RTNewsHeadlines*>(object);
        // The list counts as incomplete again until the next NEWSDONE sets the mark.
        list->m_Complete = 0;
        out.News(list->handle_, list->symbol_);
        return 0;
    }
    default:
        return 0;  // an article is asked for again by its reader
    }
}

// The casts from void* are unchecked, so kind must be the object's real kind.
void FeedDispatch::Deliver(Kind kind, void* object, const Notice& notice) {
    switch (kind) {
    case Kind::Ticker:
        ToTicker(static_cast<RTTicker*>(object), notice);
        break;
    case Kind::Historical:
        ToHistorical(static_cast<RTHistoricalTicker*>(object), notice);
        break;
    case Kind::News:
        ToNews(static_cast<RTNewsHeadlines*>(object), notice);
        break;
    case Kind::Article:
        if (notice.type == feed::LINE) {
            const std::string text(notice.text);
            static_cast<RTArticle*>(object)->OnLine(text.c_str(), notice.flag);
        }
        break;
    case Kind::None:
        break;
    }
}

// Headline lists and articles get no heartbeat; for them the call does nothing.
void FeedDispatch::Heartbeat(Kind kind, void* object) {
    if (kind == Kind::Ticker) static_cast<RTTicker*>(object)->OnHeartbeat();
    if (kind == Kind::Historical) static_cast<RTHistoricalTicker*>(object)->OnHeartbeat();
}

}  // namespace ll
