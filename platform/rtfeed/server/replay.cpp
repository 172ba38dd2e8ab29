// The replay. Records take effect in file order as the replay's clock
// reaches them; what a symbol's records left behind (its quote and bars)
// is what a new subscriber is sent.
#include "platform/rtfeed/server/replay.h"

#include "market/classtype.h"
#include "platform/rtfeed/internal/core.h"
#include "platform/rtfeed/internal/trades.h"
#include "platform/rtfeed/server/clock.h"
#include "platform/rtfeed/server/database.h"
#include "platform/rtfeed/server/replayfile.h"
#include "platform/suiteio/home.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace ll::feed {
namespace {

// One symbol's replayed state. It is kept whether or not the symbol is watched, so a later
// subscriber can be given what has already been played.
struct Recorded {
    RTQuote quote{};
    std::map<int32_t, std::vector<RTPriceData>> bars;  // by interval, oldest first
    int id = -1;                                       // the core's id while watched
};

// Advance moves the replay clock and passes each event that is due to Play, which updates the
// symbol's record and publishes to the core only if the symbol is watched. Snapshot and Trade find
// a record by the id that Watch stored in it.
class ReplaySource : public FeedSource {
public:
    ReplaySource(ReplaySession session, std::string name, int64_t speed)
        : session_(std::move(session)),
          name_(std::move(name)),
          speed_(speed),
          began_(std::chrono::steady_clock::now()) {
        // The clock starts at the first event's moment, so playing begins at once however old the
        // session is. An empty session starts at 0 and has nothing to play.
        now_ = session_.events.empty() ? 0 : session_.events.front().at;
        first_ = now_;
    }

    std::string Name() override { return name_; }
    bool BarsFromTrades() override { return false; }

    bool Describe(const std::string& symbol, SymbolInfo& info) override {
        auto found = session_.symbols.find(symbol);
        if (found == session_.symbols.end()) return false;
        const ClassType type = static_cast<ClassType>(found->second.classType);
        info = {type, ClassAttributes(type), ClassToString(type), found->second.description};
        return true;
    }

    // Ending a watch clears only the id. The quote and bars stay and go on being updated by Play.
    void Watch(int id, const std::string& symbol, bool on) override { recorded_[symbol].id = on ? id : -1; }

    // An id that no record carries leaves both outputs untouched. An interval without recorded
    // bars gives an empty list.
    void Snapshot(int id, int32_t interval, RTQuote& quote, std::vector<RTPriceData>& bars) override {
        for (auto& [symbol, r] : recorded_)
            if (r.id == id) {
                quote = r.quote;
                bars = r.bars[interval];
            }
    }

    // The trade is stamped with the replay's clock, not the real one, and enters the stored quote,
    // so later snapshots include it. The recorded bars do not change.
    bool Trade(int id, double price, uint32_t volume, FeedCore& core) override {
        for (auto& [symbol, r] : recorded_)
            if (r.id == id) {
                const RTTick tick{DayOf(now_), TimeOf(now_), price, volume};
                AddTradeToQuote(r.quote, tick);
                core.PublishTick(id, tick);
                return true;
            }
        return false;
    }

    bool History(const std::string& symbol, bool weekly, SymbolInfo& info,
                 std::vector<tagPriceData>& records) override {
        return ReadHistory(symbol, weekly, info, records);
    }

    void Article(const std::string& item, std::vector<std::string>& lines) override {
        if (auto found = session_.articles.find(item); found != session_.articles.end()) lines = found->second;
    }

    // Returns the milliseconds until the next event is due, at most 1000, or -1 when no later
    // event will be played.
    int Advance(FeedCore& core) override {
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
        // The position is computed from the start each time, not added up, so late calls cause no
        // drift. At speed 60, 2.5 real seconds reach 150 recorded seconds.
        const double reached = static_cast<double>(first_) + elapsed * static_cast<double>(speed_);
        // The limit keeps the conversion inside the 64-bit range. At speed 0 the clock stays put,
        // and only events of the first moment are played.
        if (speed_ > 0) now_ = std::max(now_, static_cast<int64_t>(std::min(reached, 9.0e18)));
        for (; next_ < session_.events.size() && session_.events[next_].at <= now_; ++next_) {
            // Leaving before next_ moves on means the same event is tried again at the next call,
            // so none is lost or reordered.
            if (core.Congested()) return 1;
            Play(session_.events[next_], core);
        }
        if (next_ == session_.events.size() || speed_ == 0) return -1;
        // An event 90 recorded seconds after the first is due at 1.5 real seconds at speed 60.
        // With 1.25 elapsed, the result is 250 ms. Speed 0 has returned above, so the division is
        // defined.
        const double due = static_cast<double>(session_.events[next_].at - first_) / static_cast<double>(speed_);
        const double wait = due - elapsed;
        return static_cast<int>(std::clamp(std::ceil(wait * 1000.0), 0.0, 1000.0));
    }

private:
    void Play(const ReplayEvent& e, FeedCore& core) {
        // Headlines leave before the lookup below, which would otherwise create a record for the
        // empty symbol.
        if (e.kind == ReplayEvent::Headline) {
            core.PublishHeadline(e.symbol, e.headline);
            return;
        }
        Recorded& r = recorded_[e.symbol];
        switch (e.kind) {
        case ReplayEvent::Tick:
            AddTradeToQuote(r.quote, e.tick);
            if (r.id >= 0) core.PublishTick(r.id, e.tick);
            break;
        case ReplayEvent::BidAsk:
            AddBidAskToQuote(r.quote, e.bidAsk);
            if (r.id >= 0) core.PublishBidAsk(r.id, e.bidAsk);
            break;
        case ReplayEvent::Quote:
            ApplyQuoteFields(r.quote, e.quote);
            // The assignments carry no time of their own, so the quote takes the event's. The
            // whole merged quote is published, not just the changed fields.
            r.quote.date = DayOf(e.at);
            r.quote.time = TimeOf(e.at);
            if (r.id >= 0) core.PublishQuote(r.id, r.quote);
            break;
        case ReplayEvent::Bar: {
            const int32_t interval = e.bar.interval;  // a packed field: read, never bound
            std::vector<RTPriceData>& bars = r.bars[interval];
            // A bar with the same start as the last one replaces it, so a bar recorded several
            // times as it grows stays one entry. Only the last bar is compared.
            if (!bars.empty() && bars.back().day == e.bar.day && bars.back().time == e.bar.time)
                bars.back() = e.bar;
            else
                bars.push_back(e.bar);
            if (r.id >= 0) core.PublishBar(r.id, e.bar);
            break;
        }
        case ReplayEvent::Headline:
            break;
        }
    }

    ReplaySession session_;
    std::string name_;
    int64_t speed_;
    std::chrono::steady_clock::time_point began_;
    int64_t first_ = 0, now_ = 0;
    std::size_t next_ = 0;
    std::map<std::string, Recorded> recorded_;
};

}  // namespace

std::unique_ptr<FeedSource> MakeReplaySource(const FeedSettings& settings, std::string& reason) {
    const std::string path =
        !settings.replay.empty() && settings.replay[0] == '/' ? settings.replay : TOV_HomePath(settings.replay);
    std::ifstream in(path, std::ios::binary);
    if (settings.replay.empty() || !in) {
        reason = "The recorded session file cannot be opened.";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ReplaySession session;
    std::string error;
    if (!ReadReplay(text.str(), session, error)) {
        reason = "The recorded session cannot be read: " + error + ".";
        return nullptr;
    }
    const std::size_t slash = settings.replay.find_last_of('/');
    // Without a slash the name starts at 0; "sessions/monday.txt" becomes "Replay of monday.txt".
    const std::string name = "Replay of " + settings.replay.substr(slash == std::string::npos ? 0 : slash + 1);
    return std::make_unique<ReplaySource>(std::move(session), name, settings.speed);
}

}  // namespace ll::feed
