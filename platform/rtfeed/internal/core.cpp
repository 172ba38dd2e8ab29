// The feed core. Each request is answered in full before the next is read:
// an open sends the symbol's description, quote and bars and then its
// reply, so a client waiting for the reply holds everything it asked for.
// Symbols keep their ids while the source lives, so ids published by the
// source stay valid; a symbol nobody watches keeps its entry but not its
// place in the source's live set.
#include "platform/rtfeed/internal/core.h"

#include "platform/rtfeed/internal/trades.h"
#include "platform/rtfeed/rtservice.h"

#include <algorithm>

namespace ll::feed {
namespace {

// Answers client requests and spreads published data to the connections subscribed to it. Receive
// decodes a frame, insists on a log-in first and passes the request to its handler, which writes
// to that connection's output; the driver collects this through Output. Open and News record
// subscriptions, and the Publish methods follow the resulting watcher lists back to connections
// and handles. Connection ids and symbol ids are indexes into vectors, so entries are not removed
// singly. A logged-in connection implies a source, which is why the handlers use source_ without
// testing it.
const char kRefusedText[] = "The feed server refused the log-in.";
const char kVersionText[] = "The feed server speaks another version of the feed protocol.";

}  // namespace

FeedCore::FeedCore(SourceFactory factory) : factory_(std::move(factory)) {}

FeedCore::~FeedCore() = default;

// A single watcher lies in one_; from the second on, many_ holds all of them, the first included.
// Adding B to A gives many_ = {A, B}; removing A copies B back to one_ and empties many_. begin()
// relies on this switch happening exactly between counts 1 and 2.
void FeedCore::WatcherList::Add(const Watcher& watcher) {
    if (count_ == 1) many_.assign(1, one_);
    if (count_ == 0)
        one_ = watcher;
    else
        many_.push_back(watcher);
    ++count_;
}

void FeedCore::WatcherList::Remove(int conn, uint32_t handle) {
    const auto matches = [&](const Watcher& w) { return w.conn == conn && w.handle == handle; };
    if (count_ <= 1) {
        if (count_ == 1 && matches(one_)) count_ = 0;
        return;
    }
    std::erase_if(many_, matches);
    count_ = many_.size();
    if (count_ == 1) {
        one_ = many_.front();
        many_.clear();
    }
}

int FeedCore::Attach() {
    for (std::size_t i = 0; i < connections_.size(); ++i)
        if (!connections_[i]) {
            // The lowest free id is reused: with 0, 1 and 2 attached and 1 detached, the next
            // connection becomes 1.
            connections_[i] = std::make_unique<Connection>();
            return static_cast<int>(i);
        }
    connections_.push_back(std::make_unique<Connection>());
    return static_cast<int>(connections_.size() - 1);
}

void FeedCore::Detach(int conn) {
    if (conn < 0 || conn >= static_cast<int>(connections_.size()) || !connections_[conn]) return;
    // The handles are copied first because Unsubscribe erases from the map this loop would
    // otherwise be walking.
    std::vector<uint32_t> handles;
    for (const auto& [handle, subscription] : connections_[conn]->subscriptions) handles.push_back(handle);
    for (uint32_t handle : handles) Unsubscribe(conn, handle);
    const bool wasLoggedIn = connections_[conn]->loggedIn;
    // The slot is emptied, not erased, so that the other connections keep their ids. It must
    // follow the unsubscribing, which still uses the connection, and precede the LoggedIn count,
    // which must no longer include it. Unsent output goes with it.
    connections_[conn].reset();
    if (wasLoggedIn && LoggedIn() == 0) LastClientLeft();
}

std::vector<uint8_t>& FeedCore::Output(int conn) {
    // Trades and bid/ask pairs still in the staging room would otherwise be missing from what the
    // driver sends.
    Unstage(*connections_[conn]);
    return connections_[conn]->out;
}

// Keeps frames in the order they were published: Writer calls this before handing out a
// FrameWriter. A FrameWriter obtained earlier does not repeat it, so one should not be held across
// a tick published to the same connection.
void FeedCore::Unstage(Connection& c) {
    c.out.insert(c.out.end(), c.staged.get(), c.staged.get() + c.stagedSize);
    c.stagedSize = 0;
}

bool FeedCore::Congested() const {
    // Staged bytes count as unsent too. The limit is 1048576 bytes, and exactly that many is not
    // yet congestion.
    for (const auto& c : connections_)
        if (c && c->out.size() + c->stagedSize > kHighWater) return true;
    return false;
}

int FeedCore::LoggedIn() const {
    int n = 0;
    for (const auto& c : connections_) n += c && c->loggedIn ? 1 : 0;
    return n;
}

// Counts symbols the source does not know as well, if a client still holds a subscription to them.
int FeedCore::WatchedSymbols() const {
    int n = 0;
    for (const Symbol& s : symbols_) n += s.watchers.empty() ? 0 : 1;
    return n;
}

bool FeedCore::Receive(int conn, const uint8_t* frame, std::size_t size) {
    Request request;
    if (!DecodeRequest(frame, size, request)) return false;
    Connection& c = *connections_[conn];
    // A second HELLO on a logged-in connection ends it, as does any other request before the
    // log-in.
    if (request.type == HELLO) return !c.loggedIn && Hello(conn, request);
    if (!c.loggedIn) return false;
    switch (request.type) {
    case OPEN:
        Open(conn, request);
        break;
    case CLOSE:
        Unsubscribe(conn, request.handle);
        break;
    case INTERVAL: {
        auto found = c.subscriptions.find(request.handle);
        if (found == c.subscriptions.end() || found->second.what != OPEN) break;
        // An interval out of range leaves the former one in place, and the client still gets its
        // data and reply. A handle that is no open ticker gets no answer at all.
        if (request.value >= kMinInterval && request.value <= kMaxInterval) found->second.interval = request.value;
        Resend(conn, request.handle, RTREQ_INTERVAL);
        break;
    }
    case REFRESH:
        if (auto found = c.subscriptions.find(request.handle);
            found != c.subscriptions.end() && found->second.what == OPEN)
            Resend(conn, request.handle, RTREQ_REFRESH);
        break;
    case HISTORY:
        History(conn, request);
        break;
    case NEWS:
        News(conn, request);
        break;
    case ARTICLE:
        Article(conn, request);
        break;
    case BYE:
        return false;
    }
    return true;
}

bool FeedCore::Hello(int conn, const Request& request) {
    // The version is tested before refuseNext_, so a client of another version does not use up the
    // pending refusal. Each refusal is written before returning false, for the driver to send
    // before it closes.
    if (request.version != kVersion) {
        Writer(conn).Refused(RTERR_SERVER_UNUSABLE, kVersionText);
        return false;
    }
    if (refuseNext_) {
        refuseNext_ = false;
        Writer(conn).Refused(RTERR_LOGIN_REFUSED, kRefusedText);
        return false;
    }
    // Made at the first log-in and shared by later ones. If the factory fails, source_ stays null
    // and the next log-in tries again.
    if (!source_) {
        std::string reason;
        source_ = factory_(reason);
        if (!source_) {
            Writer(conn).Refused(RTERR_LOGIN_REFUSED, reason);
            return false;
        }
    }
    connections_[conn]->loggedIn = true;
    Writer(conn).Welcome(limit_, source_->Name());
    return true;
}

// The id is the symbol's index. Unknown names get an entry too, so the source is asked about a
// name once; the answer, known or not, holds until the last client leaves.
int FeedCore::SymbolId(const std::string& name) {
    if (auto found = symbolIds_.find(name); found != symbolIds_.end()) return found->second;
    Symbol symbol;
    symbol.name = name;
    symbol.known = source_->Describe(name, symbol.info);
    symbols_.push_back(std::move(symbol));
    const int id = static_cast<int>(symbols_.size() - 1);
    symbolIds_.emplace(name, id);
    return id;
}

void FeedCore::Open(int conn, const Request& request) {
    Connection& c = *connections_[conn];
    // Doing this before the limit check also frees the handle's own place: with a limit of 1000
    // and 1000 tickers open, reopening one of them counts 999 and passes.
    Unsubscribe(conn, request.handle);  // an open of a handle in use opens it anew
    const std::string name(request.text);
    if (!IsValidSymbol(name)) {
        Writer(conn).Reply(request.handle, RTREQ_OPEN, 0, false);
        return;
    }
    if (c.tickers >= limit_) {
        // The result -1 tells a reached limit from an invalid or unknown symbol, which gets 0.
        Writer(conn).Reply(request.handle, RTREQ_OPEN, -1, false);
        return;
    }
    const int id = SymbolId(name);
    Subscription subscription;
    subscription.what = OPEN;
    subscription.symbol = id;
    subscription.interval =
        request.value >= kMinInterval && request.value <= kMaxInterval ? request.value : kDefaultInterval;
    c.subscriptions[request.handle] = subscription;
    ++c.tickers;
    // Taken only after SymbolId, which may grow symbols_ and so move its elements.
    Symbol& symbol = symbols_[id];
    symbol.watchers.Add({conn, request.handle});
    // The subscription to an unknown symbol stays and counts towards the limit until the client
    // closes it or leaves.
    if (!symbol.known) {
        Writer(conn).Reply(request.handle, RTREQ_OPEN, 0, false);
        return;
    }
    // Only the first watcher switches the symbol on. This must come before Resend, since a source
    // may find its snapshot by the id it is given here.
    if (symbol.watchers.size() == 1) source_->Watch(id, name, true);
    Writer(conn).Background(request.handle, symbol.info.classType, symbol.info.attributes, symbol.info.className,
                            symbol.info.description);
    Resend(conn, request.handle, RTREQ_OPEN);
}

// The quote, the bars of the subscription's interval and the reply.
void FeedCore::Resend(int conn, uint32_t handle, int32_t request) {
    // The handle must already be an open subscription; the callers see to that, as this lookup
    // would otherwise create an empty one with symbol -1.
    const Subscription& subscription = connections_[conn]->subscriptions[handle];
    const Symbol& symbol = symbols_[subscription.symbol];
    if (!symbol.known) {
        Writer(conn).Reply(handle, request, 0, false);
        return;
    }
    RTQuote quote{};
    std::vector<RTPriceData> bars;
    source_->Snapshot(subscription.symbol, subscription.interval, quote, bars);
    FrameWriter out = Writer(conn);
    // A quote with size 0 is left out, while the bars are sent even when there are none.
    if (quote.size != 0) out.Quote(handle, quote);
    out.Bars(handle, true, bars.data(), bars.size());
    out.Reply(handle, request, 1, source_->BarsFromTrades());
}

// Makes no subscription, so it does not count towards the limit and needs no close. On failure an
// empty set of records goes out before the reply of 0.
void FeedCore::History(int conn, const Request& request) {
    SymbolInfo info;
    std::vector<tagPriceData> records;
    const std::string name(request.text);
    FrameWriter out = Writer(conn);
    if (!IsValidSymbol(name) || !source_->History(name, request.value != 0, info, records)) {
        out.Records(request.handle, true, nullptr, 0);
        out.Reply(request.handle, RTREQ_HISTORY, 0, false);
        return;
    }
    out.Background(request.handle, info.classType, info.attributes, info.className, info.description);
    out.Records(request.handle, true, records.data(), records.size());
    out.Reply(request.handle, RTREQ_HISTORY, 1, false);
}

void FeedCore::News(int conn, const Request& request) {
    // Frees the handle whatever it was used for, so a ticker opened under it is closed.
    Unsubscribe(conn, request.handle);
    Subscription subscription;
    subscription.what = NEWS;
    subscription.newsSymbol = std::string(request.text);
    FrameWriter out = Writer(conn);
    // Sends the kept headlines first, then NEWSDONE, and only then registers for live ones, so the
    // client can tell old from new. An empty newsSymbol matches every story.
    for (const Story& story : stories_)
        if (subscription.newsSymbol.empty() || story.symbol == subscription.newsSymbol)
            out.Headline(request.handle, story.headline);
    out.Handle(NEWSDONE, request.handle);
    connections_[conn]->subscriptions[request.handle] = std::move(subscription);
    newsWatchers_.push_back({conn, request.handle});
}

void FeedCore::Article(int conn, const Request& request) {
    std::vector<std::string> lines;
    source_->Article(std::string(request.text), lines);
    FrameWriter out = Writer(conn);
    // The flag marks the last line: three lines carry false, false, true. An article without lines
    // is sent as one empty last line, so the client still sees its end.
    if (lines.empty()) out.Line(request.handle, true, "");
    for (std::size_t i = 0; i < lines.size(); ++i) out.Line(request.handle, i + 1 == lines.size(), lines[i]);
}

void FeedCore::Unsubscribe(int conn, uint32_t handle) {
    Connection& c = *connections_[conn];
    auto found = c.subscriptions.find(handle);
    if (found == c.subscriptions.end()) return;
    // Moved out before the erase, which destroys the map's element; the code below still needs its
    // kind and symbol. News subscriptions leave here early because they were never counted in
    // tickers.
    const Subscription subscription = std::move(found->second);
    c.subscriptions.erase(found);
    if (subscription.what == NEWS) {
        std::erase_if(newsWatchers_, [&](const auto& w) { return w.first == conn && w.second == handle; });
        return;
    }
    --c.tickers;
    Symbol& symbol = symbols_[subscription.symbol];
    symbol.watchers.Remove(conn, handle);
    // The source is told only when the last watcher has gone, and only of a known symbol, matching
    // the Watch call in Open.
    if (symbol.known && symbol.watchers.empty() && source_) source_->Watch(subscription.symbol, symbol.name, false);
}

void FeedCore::LastClientLeft() {
    // Ids start again from 0 with the next source, so everything that holds or is found by an id
    // is cleared along with it. The ticker limit and a pending refusal remain.
    source_.reset();
    symbols_.clear();
    symbolIds_.clear();
    stories_.clear();
    newsWatchers_.clear();
}

void FeedCore::PublishQuote(int id, const RTQuote& quote) {
    for (const Watcher& w : symbols_[id].watchers) Writer(w.conn).Quote(w.handle, quote);
}

void FeedCore::PublishBar(int id, const RTPriceData& bar) {
    // A bar goes only to subscriptions of its own interval, whereas quotes, trades and bid/ask
    // pairs reach every watcher of the symbol.
    for (const Watcher& w : symbols_[id].watchers)
        if (connections_[w.conn]->subscriptions[w.handle].interval == bar.interval) Writer(w.conn).Price(w.handle, bar);
}

void FeedCore::PublishHeadline(const std::string& symbol, const RTHeadline& headline) {
    // With 500 stories kept, the oldest goes before the new one is added, so the count never
    // passes 500. Stories are kept even when nobody is listening, for a later News request.
    if (stories_.size() >= kHeadlinesKept) stories_.erase(stories_.begin());
    stories_.push_back({symbol, headline});
    for (const auto& [conn, handle] : newsWatchers_) {
        const std::string& wanted = connections_[conn]->subscriptions[handle].newsSymbol;
        // A headline without a symbol reaches only the subscriptions to all news.
        if (wanted.empty() || wanted == symbol) Writer(conn).Headline(handle, headline);
    }
}

int FeedCore::Advance() { return source_ ? source_->Advance(*this) : -1; }

void FeedCore::Heartbeat() {
    for (auto& c : connections_)
        if (c && c->loggedIn) Writer(*c).Bare(HEARTBEAT);
}

void FeedCore::SetLimit(int limit) {
    // A negative limit becomes 0, which refuses every open. Lowering it closes nothing: with 10
    // tickers open and a new limit of 5, a connection must fall to 4 before it can open another.
    limit_ = std::max(limit, 0);
    for (auto& c : connections_)
        if (c && c->loggedIn) Writer(*c).Metrics(limit_);
}

bool FeedCore::Trade(const std::string& symbol, double price, uint32_t volume) {
    auto found = symbolIds_.find(symbol);
    // The test for a found name has to precede the uses of found->second. A symbol that is unknown
    // or that nobody watches takes no trade.
    if (!source_ || found == symbolIds_.end() || symbols_[found->second].watchers.empty() ||
        !symbols_[found->second].known)
        return false;
    return source_->Trade(found->second, price, volume, *this);
}

}  // namespace ll::feed
