// The serving side of the feed: connections, their log-in and
// subscriptions, the answers to requests and the fan-out of what the source
// publishes. It moves no bytes itself: a driver (the feed server's socket
// loop, or the in-process feed) hands it each frame that arrives and sends
// what it queues in each connection's output. A source is made when the
// first client logs in and dropped when the last one leaves.
#pragma once

#include "platform/rtfeed/api.h"

#include "platform/rtfeed/internal/protocol.h"
#include "platform/rtfeed/internal/source.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ll::feed {

class FLINTO_API FeedCore {
public:
    // Makes the source; null with the reason when it cannot be made.
    using SourceFactory = std::function<std::unique_ptr<FeedSource>(std::string& reason)>;

    explicit FeedCore(SourceFactory factory);
    ~FeedCore();
    FeedCore(const FeedCore&) = delete;
    FeedCore& operator=(const FeedCore&) = delete;

    // A new connection's id.
    int Attach();
    void Detach(int conn);
    // One whole frame from the connection. False when the connection is to
    // be closed once its output is sent (a malformed frame, a refused
    // log-in, a goodbye).
    bool Receive(int conn, const uint8_t* frame, std::size_t size);
    // What waits to be sent to the connection; the driver erases what it sent.
    std::vector<uint8_t>& Output(int conn);
    // Whether some connection holds more unsent output than it should.
    bool Congested() const;

    // Publication, by the source. Trades and bid/ask pairs, the bulk of the
    // feed, are laid down inline.
    void PublishTick(int id, const RTTick& tick) {
        for (const Watcher& w : symbols_[id].watchers)
            PutTickFrame(Stage(*connections_[w.conn], kTickFrameSize), w.handle, tick);
    }
    void PublishBidAsk(int id, const RTQuoteBidAsk& bidAsk) {
        for (const Watcher& w : symbols_[id].watchers)
            PutBidAskFrame(Stage(*connections_[w.conn], kBidAskFrameSize), w.handle, bidAsk);
    }
    void PublishQuote(int id, const RTQuote& quote);
    void PublishBar(int id, const RTPriceData& bar);
    // symbol is empty for news about no symbol; every headline goes to the
    // general news.
    void PublishHeadline(const std::string& symbol, const RTHeadline& headline);

    // The source's Advance, when there is a source; -1 otherwise.
    int Advance();
    // A heartbeat to every logged-in connection.
    void Heartbeat();

    // The control channel's actions.
    void RefuseNextLogin() { refuseNext_ = true; }
    void SetLimit(int limit);
    int Limit() const { return limit_; }
    // A trade of a watched symbol at the source's present moment.
    bool Trade(const std::string& symbol, double price, uint32_t volume);
    int LoggedIn() const;
    int WatchedSymbols() const;

    static constexpr std::size_t kHighWater = 1 << 20;  // unsent bytes of one connection
    static constexpr int kDefaultLimit = 1000;
    static constexpr std::size_t kHeadlinesKept = 500;

private:
    struct Subscription {
        uint8_t what = 0;  // OPEN or NEWS
        int symbol = -1;   // OPEN: the symbol's id
        int32_t interval = 0;
        std::string newsSymbol;  // NEWS: "" for every headline
    };
    // Trades and bid/ask pairs, the bulk of the output, are laid down in
    // room of their own and join the output in one piece when the room runs
    // short, before anything else is written to it and when it is taken.
    static constexpr std::size_t kStageSize = 64 * 1024;
    struct Connection {
        std::vector<uint8_t> out;
        std::unique_ptr<uint8_t[]> staged{new uint8_t[kStageSize]};
        std::size_t stagedSize = 0;
        bool loggedIn = false;
        int tickers = 0;
        std::unordered_map<uint32_t, Subscription> subscriptions;
    };
    struct Watcher {
        int conn;
        uint32_t handle;
    };
    // The subscriptions to one symbol. Nearly every symbol has one at most,
    // which lies in the list itself: every trading second's trades go round
    // every symbol, and a list of its own on the heap would cost each of
    // them a cache miss.
    class WatcherList {
    public:
        const Watcher* begin() const { return count_ <= 1 ? &one_ : many_.data(); }
        const Watcher* end() const { return begin() + count_; }
        bool empty() const { return count_ == 0; }
        std::size_t size() const { return count_; }
        void Add(const Watcher& watcher);
        void Remove(int conn, uint32_t handle);

    private:
        Watcher one_{};
        std::vector<Watcher> many_;  // every one of them, while there are more than one
        std::size_t count_ = 0;
    };
    struct Symbol {
        WatcherList watchers;  // first: what every trade reads
        std::string name;
        bool known = false;
        SymbolInfo info;
    };
    struct Story {
        std::string symbol;
        RTHeadline headline;
    };

    bool Hello(int conn, const Request& request);
    void Open(int conn, const Request& request);
    void Resend(int conn, uint32_t handle, int32_t request);
    void History(int conn, const Request& request);
    void News(int conn, const Request& request);
    void Article(int conn, const Request& request);
    void Unsubscribe(int conn, uint32_t handle);
    int SymbolId(const std::string& name);
    void LastClientLeft();
    static FrameWriter Writer(Connection& c) {
        Unstage(c);
        return FrameWriter(c.out);
    }
    FrameWriter Writer(int conn) { return Writer(*connections_[conn]); }
    // Room for `size` bytes of the bulk.
    static uint8_t* Stage(Connection& c, std::size_t size) {
        if (kStageSize - c.stagedSize < size) Unstage(c);
        uint8_t* at = c.staged.get() + c.stagedSize;
        c.stagedSize += size;
        return at;
    }
    static void Unstage(Connection& c);

    SourceFactory factory_;
    std::unique_ptr<FeedSource> source_;
    std::vector<std::unique_ptr<Connection>> connections_;  // null: a free id
    std::vector<Symbol> symbols_;
    std::unordered_map<std::string, int> symbolIds_;
    std::vector<Story> stories_;                          // oldest first
    std::vector<std::pair<int, uint32_t>> newsWatchers_;  // connection and handle
    int limit_ = kDefaultLimit;
    bool refuseNext_ = false;
};

}  // namespace ll::feed
