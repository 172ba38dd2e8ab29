// The simulation. Every watched symbol stands at the same trading second:
// one watched later first walks from the origin to the present, so its
// trades are those it would have had all along. The trades of the last
// walk from the origin are kept: a first subscriber's open walks for the
// quote and then wants the bars of the same trades. Nothing but the walk draws
// numbers, so bid/ask sizes and the generated news are worked out from the
// trades and the clock.
#include "platform/rtfeed/server/simulate.h"

#include "platform/base/fixedtext.h"
#include "platform/rtfeed/internal/core.h"
#include "platform/rtfeed/internal/trades.h"
#include "platform/rtfeed/server/clock.h"
#include "platform/rtfeed/server/database.h"
#include "platform/rtfeed/server/news.h"
#include "platform/rtfeed/server/walk.h"
#include "platform/suiteio/clock.h"
#include "platform/suiteio/home.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>

namespace ll::feed {
namespace {

constexpr int64_t kNewsEvery = 1800;         // feed seconds of trading between generated headlines
constexpr int kBidAskEvery = 5;              // trading seconds
constexpr int64_t kTradesPerAdvance = 4096;  // a few seconds at a time: sent while the next are made

// What every trading second walks comes first; the name, read only for a
// new subscriber and the generated news, last.
struct Live {
    int id = 0;  // the core's
    Walk walk;
    RTQuote quote{};
    double high = 0, low = 0;  // over every trade since the origin
    std::string name;
};

RTQuoteBidAsk BidAskOf(const RTTick& tick) {
    const double half = std::max(1.0, std::floor(tick.price * 100.0 / 4000.0)) / 100.0;
    const uint32_t lots = tick.volume / 100;
    return {tick.day, tick.time, tick.price - half, tick.price + half, lots * 300, (11 - lots) * 200};
}

class SimulatedSource : public FeedSource {
public:
    explicit SimulatedSource(const FeedSettings& settings)
        : seed_(settings.seed),
          speed_(settings.speed),
          calendar_(ReadMarketHours()),
          start_(FeedSecondOf(TOV_Now())),
          now_(start_),
          origin_(calendar_.PreviousSessionOpen(start_)),
          began_(std::chrono::steady_clock::now()),
          stories_(ReadNewsFolder(TOV_HomePath("news"), start_)),
          generateNews_(stories_.empty()) {}

    std::string Name() override { return "Simulated feed"; }
    bool BarsFromTrades() override { return true; }

    bool Describe(const std::string& symbol, SymbolInfo& info) override {
        std::string market;
        if (!DescribeListed(symbol, info, market)) return false;
        listings_[symbol] = {market, info.description};
        return true;
    }

    void Watch(int id, const std::string& symbol, bool on) override {
        const auto at = LiveAt(id);
        if (!on) {
            if (at != live_.end() && at->id == id) live_.erase(at);
            return;
        }
        const Listing& listing = listings_[symbol];
        Live live{id, Walk(seed_, symbol), {}, 0, 0, symbol};
        WalkFromOrigin(id, live.walk);
        for (const RTTick& tick : walked_) Apply(live, tick);
        RTQuote& q = live.quote;
        q.yearHigh = std::max(live.high, std::round(live.walk.Start() * 125.0) / 100.0);
        q.yearLow = std::min(live.low, std::round(live.walk.Start() * 80.0) / 100.0);
        CopyText(q.market, listing.market);
        q.dividendDate = INT16_MIN;
        q.earnings = std::round(live.walk.Start() * 5.0) / 100.0;
        if (at != live_.end() && at->id == id)
            *at = std::move(live);
        else
            live_.insert(at, std::move(live));
    }

    void Snapshot(int id, int32_t interval, RTQuote& quote, std::vector<RTPriceData>& bars) override {
        Live* found = Find(id);
        if (!found) return;
        quote = found->quote;
        if (walkedId_ != id || walkedTo_ != now_) {
            Walk walk(seed_, found->name);
            WalkFromOrigin(id, walk);
        }
        for (const RTTick& tick : walked_) {
            if (bars.empty() || !InBar(bars.back(), tick, interval)) bars.emplace_back();
            AddTradeToBar(bars.back(), tick, interval);
        }
    }

    bool Trade(int id, double price, uint32_t volume, FeedCore& core) override {
        Live* found = Find(id);
        if (!found) return false;
        const RTTick tick{DayOf(now_), TimeOf(now_), price, volume};
        Apply(*found, tick);
        core.PublishTick(id, tick);
        return true;
    }

    bool History(const std::string& symbol, bool weekly, SymbolInfo& info,
                 std::vector<tagPriceData>& records) override {
        return ReadHistory(symbol, weekly, info, records);
    }

    void Article(const std::string& item, std::vector<std::string>& lines) override {
        for (const Story& story : stories_)
            if (item == story.headline.item) lines = story.article;
        if (auto found = generated_.find(item); found != generated_.end()) lines = found->second;
    }

    int Advance(FeedCore& core) override {
        if (speed_ == 0) {
            PublishStories(core);
            return -1;
        }
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
        const int64_t target = start_ + static_cast<int64_t>(elapsed * static_cast<double>(speed_));
        int64_t budget = kTradesPerAdvance;
        while (now_ < target) {
            if (core.Congested()) return 1;
            const int64_t next = calendar_.NextTradingSecond(now_ + 1);
            if (next > target) {
                now_ = target;
                break;
            }
            now_ = next;
            PublishStories(core);
            PublishSecond(core);
            budget -= static_cast<int64_t>(live_.size()) + 1;
            if (budget <= 0) return 0;
        }
        PublishStories(core);
        int64_t due = calendar_.NextTradingSecond(now_ + 1);
        if (nextStory_ < stories_.size()) due = std::min(due, stories_[nextStory_].at);
        const double wait = static_cast<double>(due - start_) / static_cast<double>(speed_) - elapsed;
        return static_cast<int>(std::clamp(std::ceil(wait * 1000.0), 0.0, 1000.0));
    }

private:
    std::vector<Live>::iterator LiveAt(int id) {
        return std::lower_bound(live_.begin(), live_.end(), id,
                                [](const Live& l, int wanted) { return l.id < wanted; });
    }
    Live* Find(int id) {
        const auto at = LiveAt(id);
        return at != live_.end() && at->id == id ? &*at : nullptr;
    }

    // Every trade of a fresh walk of the symbol from the origin to the
    // present, into walked_.
    void WalkFromOrigin(int id, Walk& walk) {
        walked_.clear();
        calendar_.ForEachTradingSecond(origin_, now_, [&](int64_t s) {
            RTTick tick{DayOf(s), TimeOf(s), 0, 0};
            walk.Step(tick.price, tick.volume);
            walked_.push_back(tick);
        });
        walkedId_ = id;
        walkedTo_ = now_;
    }

    // Whether a bid and ask follow the trades of the second.
    static bool QuotedSecond(int32_t time) { return time % kBidAskEvery == 0; }

    // The trade into the quote; when `quoted` (QuotedSecond of its time) a
    // bid and ask follow it, which are then in the quote and in `bidAsk`.
    static void Apply(Live& live, const RTTick& tick, bool quoted, RTQuoteBidAsk& bidAsk) {
        AddTradeToQuote(live.quote, tick);
        if (live.high == 0 || tick.price > live.high) live.high = tick.price;
        if (live.low == 0 || tick.price < live.low) live.low = tick.price;
        if (tick.price > live.quote.yearHigh) live.quote.yearHigh = tick.price;
        if (live.quote.yearLow > 0 && tick.price < live.quote.yearLow) live.quote.yearLow = tick.price;
        if (!quoted) return;
        bidAsk = BidAskOf(tick);
        AddBidAskToQuote(live.quote, bidAsk);
    }
    static void Apply(Live& live, const RTTick& tick) {
        RTQuoteBidAsk unused;
        Apply(live, tick, QuotedSecond(tick.time), unused);
    }

    void PublishSecond(FeedCore& core) {
        const int16_t day = DayOf(now_);
        const int32_t time = TimeOf(now_);
        const bool quoted = QuotedSecond(time);
        RTQuoteBidAsk bidAsk;
        for (Live& live : live_) {
            RTTick tick{day, time, 0, 0};
            live.walk.Step(tick.price, tick.volume);
            Apply(live, tick, quoted, bidAsk);
            core.PublishTick(live.id, tick);
            if (quoted) core.PublishBidAsk(live.id, bidAsk);
        }
        if (generateNews_ && !live_.empty() && (now_ - origin_) % kNewsEvery == 0) GenerateStory(core);
    }

    void PublishStories(FeedCore& core) {
        for (; nextStory_ < stories_.size() && stories_[nextStory_].at <= now_; ++nextStory_)
            core.PublishHeadline(stories_[nextStory_].symbol, stories_[nextStory_].headline);
    }

    // A headline on one watched symbol, taken in turn by the clock.
    void GenerateStory(FeedCore& core) {
        const Live& live =
            live_[static_cast<std::size_t>(((now_ - origin_) / kNewsEvery) % static_cast<int64_t>(live_.size()))];
        const RTQuote& q = live.quote;
        const double change = q.yesterdayClose > 0 ? (q.last - q.yesterdayClose) / q.yesterdayClose * 100.0 : 0.0;
        char item[32], text[160], last[64], volume[64];
        std::snprintf(item, sizeof item, "SIM%06d", ++storiesMade_);
        std::snprintf(text, sizeof text, "%s trades at %.2f, %s %.2f%% on the day", live.name.c_str(), q.last,
                      change < 0 ? "down" : "up", std::fabs(change));
        std::snprintf(last, sizeof last, "Last trade %.2f, yesterday's close %.2f.", q.last, q.yesterdayClose);
        std::snprintf(volume, sizeof volume, "Volume so far today: %u shares.", q.volume);
        RTHeadline headline{};
        CopyText(headline.item, item);
        CopyText(headline.text, text);
        headline.date = DayOf(now_);
        headline.time = TimeOf(now_);
        const std::string& description = listings_[live.name].description;
        generated_[item] = {description.empty() ? live.name : description, last, volume};
        core.PublishHeadline(live.name, headline);
    }

    uint64_t seed_;
    int64_t speed_;
    TradingCalendar calendar_;
    int64_t start_;   // the feed second the source began at
    int64_t now_;     // the last feed second published
    int64_t origin_;  // where every walk begins
    std::chrono::steady_clock::time_point began_;
    std::vector<Story> stories_;
    std::size_t nextStory_ = 0;
    bool generateNews_;
    int storiesMade_ = 0;
    std::map<std::string, std::vector<std::string>> generated_;
    struct Listing {
        std::string market, description;
    };
    std::map<std::string, Listing> listings_;
    std::vector<Live> live_;      // by id, side by side: every trading second walks them all
    std::vector<RTTick> walked_;  // the last walk from the origin: of walkedId_, up to walkedTo_
    int walkedId_ = -1;
    int64_t walkedTo_ = 0;
};

}  // namespace

std::unique_ptr<FeedSource> MakeSimulatedSource(const FeedSettings& settings) {
    return std::make_unique<SimulatedSource>(settings);
}

}  // namespace ll::feed
