// The simulated feed: its bars cover the session before and today's up to
// the fixed clock within the market hours of the suite's settings, for the
// ticker's view interval; the same seed gives the same trades every run and
// another seed others; a symbol's first subscriber gets the bars and quote
// of the walk a later subscriber gets; and while the clock runs, the bars a ticker builds
// from the live trades are the bars the server builds for a new subscriber.
// Fields of the packed feed records are read with a unary plus, which copies
// them: the test macros bind their arguments to references, and a packed
// field may be misaligned for one.
#include "market/datetext.h"
#include "platform/rtfeed/rtticker.h"
#include "tests/platform/rtfeed/feedhome.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using lltest::FeedHome;

std::vector<RTPriceData> Bars(RTTicker& t) {
    std::vector<RTPriceData> bars(static_cast<std::size_t>(t.GetCount()));
    for (int i = 0; i < t.GetCount(); ++i) t.GetAt(i, bars[static_cast<std::size_t>(i)]);
    return bars;
}

bool SameBars(const std::vector<RTPriceData>& a, const std::vector<RTPriceData>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(RTPriceData)) == 0;
}

TEST_F(FeedHome, BarsSpanTheSessionsWithinTheMarketHours) {
    lltest::writeFile(homeFile("sendar.ini"), "[config]\nmktopen=930\nmktclose=1600\n");
    ASSERT_NE(RTServiceConnect(RTKIND_ALERTS), 0);
    RTTicker t;
    ASSERT_NE(t.Open(Listed(ctStock).c_str(), RTMODE_ALERTS), 0);
    const int thursday = dmy_to_j(14, 3, 2024), friday = dmy_to_j(15, 3, 2024);
    const std::vector<RTPriceData> bars = Bars(t);
    ASSERT_EQ(bars.size(), 390u + 151u);  // Thursday 9:30-15:59, Friday 9:30-12:00
    EXPECT_EQ(+bars.front().day, friday);
    EXPECT_EQ(+bars.front().time, 12 * 3600);
    EXPECT_EQ(+bars.front().ticks, 1);  // the trade of 12:00:00 itself
    EXPECT_EQ(+bars[151].day, thursday);
    EXPECT_EQ(+bars[151].time, 15 * 3600 + 59 * 60);
    EXPECT_EQ(+bars.back().day, thursday);
    EXPECT_EQ(+bars.back().time, 9 * 3600 + 30 * 60);
    for (std::size_t i = 1; i < bars.size(); ++i) {
        ASSERT_EQ(+bars[i].ticks, 60) << i;  // a trade every second
        ASSERT_LE(+bars[i].low, +bars[i].open);
        ASSERT_GE(+bars[i].high, +bars[i].close);
    }

    uint64_t minuteVolume = 0;
    for (const RTPriceData& b : bars) minuteVolume += b.volume;
    ASSERT_NE(t.SetViewInterval(1800), 0);
    const std::vector<RTPriceData> halfHours = Bars(t);
    ASSERT_EQ(halfHours.size(), 13u + 6u);
    uint64_t halfHourVolume = 0;
    for (const RTPriceData& b : halfHours) {
        EXPECT_EQ(+b.interval, 1800);
        EXPECT_EQ(+b.time % 1800, 0);
        halfHourVolume += b.volume;
    }
    EXPECT_EQ(halfHourVolume, minuteVolume);
    EXPECT_EQ(+halfHours.front().close, +bars.front().close);
    EXPECT_EQ(t.SetViewInterval(59), 0);
    EXPECT_EQ(t.SetViewInterval(3601), 0);
}

TEST_F(FeedHome, TheSeedDecidesTheTrades) {
    const std::string symbol = Listed(ctStock);
    auto run = [&](long long seed) {
        WriteSettings("simulate", "", 0, seed);
        EXPECT_NE(RTServiceConnect(RTKIND_ALERTS), 0);
        RTTicker t;
        EXPECT_NE(t.Open(symbol.c_str(), RTMODE_ALERTS), 0);
        std::vector<RTPriceData> bars = Bars(t);
        t.Close();
        RTServiceDisconnect(0);  // the last client gone: the next log-in makes the source anew
        return bars;
    };
    const std::vector<RTPriceData> first = run(42), again = run(42), other = run(43);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(SameBars(first, again));
    EXPECT_FALSE(SameBars(first, other));
}

TEST_F(FeedHome, AFirstSubscriberGetsTheWalkOfALaterOne) {
    const std::string stock = Listed(ctStock), index = Listed(ctIndex);
    ASSERT_NE(RTServiceConnect(RTKIND_ALERTS), 0);
    RTTicker first, between, later;  // the open between walks another symbol from the origin
    ASSERT_NE(first.Open(stock.c_str(), RTMODE_ALERTS), 0);
    ASSERT_NE(between.Open(index.c_str(), RTMODE_ALERTS), 0);
    ASSERT_NE(later.Open(stock.c_str(), RTMODE_ALERTS), 0);
    const std::vector<RTPriceData> firstBars = Bars(first), laterBars = Bars(later);
    ASSERT_FALSE(firstBars.empty());
    EXPECT_TRUE(SameBars(firstBars, laterBars));
    EXPECT_FALSE(SameBars(firstBars, Bars(between)));
    RTQuote a{}, b{};
    ASSERT_NE(first.GetQuote(a), 0);
    ASSERT_NE(later.GetQuote(b), 0);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}

// A ticker opened now at the live ticker's view interval: everything the
// server published before lies ahead of its reply, so its bars and quote
// are what the live ticker built.
void ExpectServedAsBuilt(RTTicker& live, const std::string& symbol, int interval) {
    RTTicker fresh;
    ASSERT_NE(fresh.SetViewInterval(interval), 0);
    ASSERT_NE(fresh.Open(symbol.c_str(), RTMODE_ALERTS), 0);
    const std::vector<RTPriceData> built = Bars(live), served = Bars(fresh);
    ASSERT_TRUE(SameBars(built, served)) << built.size() << " bars built, " << served.size() << " served";
    RTQuote a{}, b{};
    live.GetQuote(a);
    fresh.GetQuote(b);
    EXPECT_EQ(+a.last, +b.last);
    EXPECT_EQ(+a.volume, +b.volume);
    EXPECT_EQ(+a.high, +b.high);
    EXPECT_EQ(+a.bid, +b.bid);
}

TEST_F(FeedHome, LiveBarsAreTheBarsTheServerBuilds) {
    WriteSettings("simulate", "", 3600);  // an hour of trading a second
    const std::string symbol = Listed(ctStock);
    ASSERT_NE(RTServiceConnect(RTKIND_ALERTS), 0);
    RTTicker live;
    ASSERT_NE(live.Open(symbol.c_str(), RTMODE_ALERTS), 0);
    const int atOpen = live.GetCount();
    PumpUntil([&] { return live.GetCount() >= atOpen + 20; });
    ASSERT_GE(live.GetCount(), atOpen + 20);
    ExpectServedAsBuilt(live, symbol, 60);
}

// The trades after a new view interval go into bars of that interval, not
// into the intervals of the one before.
TEST_F(FeedHome, LiveBarsFollowANewViewInterval) {
    WriteSettings("simulate", "", 3600);
    const std::string symbol = Listed(ctStock);
    ASSERT_NE(RTServiceConnect(RTKIND_ALERTS), 0);
    RTTicker live;
    ASSERT_NE(live.Open(symbol.c_str(), RTMODE_ALERTS), 0);
    const int atOpen = live.GetCount();
    PumpUntil([&] { return live.GetCount() >= atOpen + 3; });
    for (const int interval : {420, 300, 3600}) {
        ASSERT_NE(live.SetViewInterval(interval), 0);
        const int atChange = live.GetCount();
        PumpUntil([&] { return live.GetCount() >= atChange + 2; }, 10000);
        ASSERT_GE(live.GetCount(), atChange + 2) << "interval " << interval;
        ExpectServedAsBuilt(live, symbol, interval);
    }
}

}  // namespace
