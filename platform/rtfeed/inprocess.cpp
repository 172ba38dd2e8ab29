// The in-process feed: a source holding what the test put in, a core, and a
// link whose server end hands each frame to the core at once and queues the
// core's output for the session, signalling an event descriptor.
#include "platform/rtfeed/inprocess.h"

#include "platform/rtfeed/internal/core.h"
#include "platform/rtfeed/internal/session.h"
#include "platform/rtfeed/internal/trades.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace ll {
namespace {

// Serves data held in memory to the session, calling the core directly where a server would use a
// socket. A request goes from InProcessLink::Send into the core, which asks InjectedSource, which
// reads the Store; the answer comes back through State::Flush into toClient, where
// InProcessLink::Receive picks it up. Tick, BidAsk and Price change the Store first, then publish
// through the core if the symbol is watched, and flush. The feed and its link share one State, so
// the link must be gone before the State is.
struct Entry {
    feed::SymbolInfo info;
    std::vector<RTPriceData> bars;
    RTQuote quote{};
    std::vector<tagPriceData> history[2];  // daily, weekly
    int id = -1;                           // the core's id while watched
};

// What the test put in; it outlives the sources made over it.
struct Store {
    std::map<std::string, Entry> symbols;
    std::map<std::string, std::vector<std::string>> articles;

    Entry* ById(int id) {
        // Unwatched entries all hold -1, so without the test for id >= 0 a lookup of -1 would
        // return the first of them.
        for (auto& [name, e] : symbols)
            if (e.id == id && id >= 0) return &e;
        return nullptr;
    }
};

class InjectedSource : public feed::FeedSource {
public:
    explicit InjectedSource(Store& store) : store_(store) {}
    ~InjectedSource() override {
        // The core numbers its symbols from 0 again for the next source. An id left here could
        // then match a different symbol: if one symbol kept id 0, ById(0) might return it when the
        // core means another.
        for (auto& [name, e] : store_.symbols) e.id = -1;
    }

    std::string Name() override { return "In-process feed"; }
    bool BarsFromTrades() override { return false; }
    bool Describe(const std::string& symbol, feed::SymbolInfo& info) override {
        auto found = store_.symbols.find(symbol);
        if (found == store_.symbols.end()) return false;
        info = found->second.info;
        return true;
    }
    // The core calls this for symbols that Describe has found, so the lookup meets an existing
    // entry and adds none.
    void Watch(int id, const std::string& symbol, bool on) override { store_.symbols[symbol].id = on ? id : -1; }
    // The interval is ignored. For an id that is not watched, quote and bars stay as the caller
    // set them.
    void Snapshot(int id, int32_t, RTQuote& quote, std::vector<RTPriceData>& bars) override {
        if (Entry* e = store_.ById(id)) {
            quote = e->quote;
            bars = e->bars;
        }
    }
    bool Trade(int id, double price, uint32_t volume, feed::FeedCore& core) override {
        Entry* e = store_.ById(id);
        if (!e) return false;
        // The trade takes the date and time of the held quote, as this source has no clock of its
        // own.
        const RTTick tick{e->quote.date, e->quote.time, price, volume};
        feed::AddTradeToQuote(e->quote, tick);
        core.PublishTick(id, tick);
        return true;
    }
    bool History(const std::string& symbol, bool weekly, feed::SymbolInfo& info,
                 std::vector<tagPriceData>& records) override {
        auto found = store_.symbols.find(symbol);
        // A symbol without records in the wanted view fails just like an unknown symbol.
        if (found == store_.symbols.end() || found->second.history[weekly ? 1 : 0].empty()) return false;
        info = found->second.info;
        records = found->second.history[weekly ? 1 : 0];
        return true;
    }
    void Article(const std::string& item, std::vector<std::string>& lines) override {
        if (auto found = store_.articles.find(item); found != store_.articles.end()) lines = found->second;
    }
    int Advance(feed::FeedCore&) override { return -1; }

private:
    Store& store_;
};

}  // namespace

struct InProcessFeed::State {
    // Declared before core so that it is destroyed after it: the core may still own an
    // InjectedSource, whose destructor writes to the store.
    Store store;
    feed::FeedCore core{[this](std::string&) { return std::make_unique<InjectedSource>(store); }};
    int conn = -1;                  // the core's connection of the live link
    std::vector<uint8_t> toClient;  // the core's output, not yet taken by the session
    bool lost = false;
    // Non-blocking, so that the read in Receive returns at once when nothing has been signalled.
    // Several signals before one read merge into a single wake-up.
    int event = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);

    ~State() { close(event); }

    void Signal() {
        const uint64_t one = 1;
        (void)!write(event, &one, sizeof one);
    }
    // Moves the core's output to the session's side and wakes it.
    void Flush() {
        if (conn < 0) return;
        std::vector<uint8_t>& out = core.Output(conn);
        if (out.empty()) return;
        toClient.insert(toClient.end(), out.begin(), out.end());
        out.clear();
        Signal();
    }
    // Detach discards what the core still holds for the connection, so output that must arrive has
    // to be flushed before this. Bytes already in toClient stay readable, and the signal wakes the
    // client to read them and then learn of the end.
    void EndConnection() {
        if (conn >= 0) core.Detach(conn);
        conn = -1;
        lost = true;
        Signal();
    }
};

namespace {

class InProcessLink : public feed::Link {
public:
    explicit InProcessLink(InProcessFeed::State& feed) : feed_(feed) {
        feed_.conn = feed_.core.Attach();
        // Bytes and the lost mark of an earlier link must not reach the new one.
        feed_.toClient.clear();
        feed_.lost = false;
    }
    ~InProcessLink() override {
        // After EndConnection conn is already -1, and there is nothing left to detach.
        if (feed_.conn >= 0) feed_.core.Detach(feed_.conn);
        feed_.conn = -1;
        feed_.toClient.clear();
    }

    int Fd() const override { return feed_.event; }

    // Takes one or more whole frames and passes them on one at a time. Nothing is buffered between
    // calls, so an incomplete frame ends the connection, as does a frame the core answers with
    // false; frames behind it are dropped.
    bool Send(const uint8_t* data, std::size_t size) override {
        if (feed_.lost) return false;
        while (size > 0) {
            const std::size_t frame = feed::FrameSize(data, size);
            const bool whole = frame != 0 && frame != SIZE_MAX;
            const bool keep = whole && feed_.core.Receive(feed_.conn, data, frame);
            // Flushing comes before the check of keep, because a refused log-in leaves its message
            // in the output that EndConnection would discard.
            feed_.Flush();
            if (!keep) {
                feed_.EndConnection();
                return true;  // the client learns of the end when it reads
            }
            data += frame;
            size -= frame;
        }
        return true;
    }

    // Returns the number of bytes copied, 0 when nothing waits, and -1 once the link is lost and
    // its last bytes have been taken.
    std::ptrdiff_t Receive(uint8_t* into, std::size_t room) override {
        uint64_t count;
        (void)!read(feed_.event, &count, sizeof count);
        const std::size_t n = std::min(room, feed_.toClient.size());
        if (n == 0) return feed_.lost ? -1 : 0;
        std::memcpy(into, feed_.toClient.data(), n);
        feed_.toClient.erase(feed_.toClient.begin(), feed_.toClient.begin() + static_cast<std::ptrdiff_t>(n));
        // The read above reset the event count, so what remains needs a new signal. With 10 bytes
        // queued and room for 4, the calls return 4, 4 and 2, and the first two signal again. A
        // lost link signals even after the last byte, so that the client comes back for the -1.
        if (!feed_.toClient.empty() || feed_.lost) feed_.Signal();
        return static_cast<std::ptrdiff_t>(n);
    }

private:
    InProcessFeed::State& feed_;
};

}  // namespace

InProcessFeed::InProcessFeed() : state_(std::make_unique<State>()) {
    // The link maker holds a plain pointer to the State, which is why the destructor has to
    // withdraw it.
    feed::SetInProcessLink([state = state_.get()] { return std::make_unique<InProcessLink>(*state); });
}

InProcessFeed::~InProcessFeed() {
    // Both steps run while state_ still exists, since members are destroyed only after this body.
    feed::Session::Get().Disconnect();
    feed::SetInProcessLink(nullptr);
}

void InProcessFeed::AddSymbol(const std::string& symbol, int32_t classType, const std::string& description,
                              int32_t attributes, const std::string& className) {
    // Only the description is replaced; bars, quote, history and the watch id stay. A core that
    // has already described the symbol keeps its own copy for opens until its last client leaves.
    feed::SymbolInfo& info = state_->store.symbols[symbol].info;
    info = {classType, attributes, className, description};
}

// Publishes nothing: subscribers see the new bars at their next open, refresh or change of
// interval.
void InProcessFeed::SetBars(const std::string& symbol, std::vector<RTPriceData> bars) {
    state_->store.symbols[symbol].bars = std::move(bars);
}

void InProcessFeed::SetQuote(const std::string& symbol, const RTQuote& quote) {
    // A quote whose size is 0 is held here but not sent on an open.
    state_->store.symbols[symbol].quote = quote;
}

void InProcessFeed::SetHistory(const std::string& symbol, bool weekly, std::vector<tagPriceData> records) {
    state_->store.symbols[symbol].history[weekly ? 1 : 0] = std::move(records);
}

void InProcessFeed::SetArticle(const std::string& item, std::vector<std::string> lines) {
    state_->store.articles[item] = std::move(lines);
}

void InProcessFeed::Tick(const std::string& symbol, const RTTick& tick) {
    Entry& e = state_->store.symbols[symbol];
    // The quote is updated even when nobody watches, so that a later open brings it. The id must
    // be tested before publishing, because the core uses it as an index without a check.
    feed::AddTradeToQuote(e.quote, tick);
    if (e.id >= 0) state_->core.PublishTick(e.id, tick);
    state_->Flush();
}

void InProcessFeed::BidAsk(const std::string& symbol, const RTQuoteBidAsk& bidAsk) {
    Entry& e = state_->store.symbols[symbol];
    feed::AddBidAskToQuote(e.quote, bidAsk);
    if (e.id >= 0) state_->core.PublishBidAsk(e.id, bidAsk);
    state_->Flush();
}

void InProcessFeed::Price(const std::string& symbol, const RTPriceData& bar) {
    Entry& e = state_->store.symbols[symbol];
    // A bar with the day and time of the newest one replaces it, so a growing bar can be published
    // repeatedly. After a bar at day 5, time 600, another at 600 overwrites it and one at 601 is
    // appended. The interval is not compared here; the core uses it to choose the receivers.
    if (!e.bars.empty() && e.bars.back().day == bar.day && e.bars.back().time == bar.time)
        e.bars.back() = bar;
    else
        e.bars.push_back(bar);
    if (e.id >= 0) state_->core.PublishBar(e.id, bar);
    state_->Flush();
}

void InProcessFeed::Headline(const std::string& symbol, const RTHeadline& headline) {
    // Headlines are kept by the core, not the Store, so they are forgotten when its last client
    // leaves.
    state_->core.PublishHeadline(symbol, headline);
    state_->Flush();
}

void InProcessFeed::SetLimit(int limit) {
    state_->core.SetLimit(limit);
    state_->Flush();
}

void InProcessFeed::RefuseNextLogin() { state_->core.RefuseNextLogin(); }

void InProcessFeed::Drop() { state_->EndConnection(); }

}  // namespace ll
