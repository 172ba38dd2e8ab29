// The bars a ticker holds: at most 8,192, the newest first, whether they
// come one by one or all at once; once it holds that many, each new bar
// drops the oldest, and bars sent anew replace everything held before.
// Fields of the packed feed records are read with a unary plus, which copies
// them: the test macros bind their arguments to references, and a packed
// field may be misaligned for one.
#include "platform/rtfeed/rtticker.h"
#include "tests/platform/rtfeed/feedhome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using lltest::FeedHome;

constexpr int kMostBars = 8192;

// The i-th bar of a run: every bar its own minute.
RTPriceData Minute(int i) {
    RTPriceData b{};
    b.size = sizeof(RTPriceData);
    b.interval = 60;
    b.day = static_cast<int16_t>(20000 + i / 1440);
    b.time = (i % 1440) * 60;
    b.open = b.high = b.low = b.close = 1 + i;
    b.volume = static_cast<uint32_t>(i);
    return b;
}

std::vector<RTPriceData> Held(RTTicker& t) {
    std::vector<RTPriceData> bars(static_cast<std::size_t>(t.GetCount()));
    for (int i = 0; i < t.GetCount(); ++i) EXPECT_NE(t.GetAt(i, bars[static_cast<std::size_t>(i)]), 0) << i;
    return bars;
}

TEST(TickerBars, TheNewestAreKeptNewestFirst) {
    for (const int pushed : {1, 2, kMostBars - 1, kMostBars, kMostBars + 1, 2 * kMostBars + 5}) {
        RTTicker t;
        for (int i = 0; i < pushed; ++i) t.OnPrice(Minute(i));
        const int held = std::min(pushed, kMostBars);
        ASSERT_EQ(t.GetCount(), held) << pushed << " pushed";
        const std::vector<RTPriceData> bars = Held(t);
        for (int i = 0; i < held; ++i)
            ASSERT_EQ(+bars[static_cast<std::size_t>(i)].volume, static_cast<uint32_t>(pushed - 1 - i))
                << pushed << " pushed, bar " << i;
        RTPriceData bar{};
        EXPECT_EQ(t.GetAt(held, bar), 0) << pushed << " pushed";
        ASSERT_NE(t.GetLastPrice(bar), 0);
        int stepped = 1;
        while (t.GetPrevPrice(bar)) ++stepped;
        EXPECT_EQ(stepped, held) << pushed << " pushed";
        EXPECT_EQ(+bar.volume, static_cast<uint32_t>(pushed - held)) << "the oldest, " << pushed << " pushed";
    }
}

// A ticker that has dropped bars takes what the server sends as a fresh
// subscriber does.
TEST_F(FeedHome, BarsSentAgainReplaceAFullTickersBars) {
    const std::string symbol = Listed(ctStock);
    ASSERT_NE(RTServiceConnect(RTKIND_QUOTES), 0);
    RTTicker t;
    ASSERT_NE(t.Open(symbol.c_str(), RTMODE_QUOTES), 0);
    const std::vector<RTPriceData> served = Held(t);
    ASSERT_GT(served.size(), 1u);
    for (int i = 0; i < kMostBars + 100; ++i) t.OnPrice(Minute(i));
    ASSERT_EQ(t.GetCount(), kMostBars);
    ASSERT_NE(t.Refresh(), 0);
    ASSERT_TRUE(PumpUntil([&] { return t.GetCount() != kMostBars; }));
    const std::vector<RTPriceData> again = Held(t);
    ASSERT_EQ(again.size(), served.size());
    EXPECT_EQ(std::memcmp(again.data(), served.data(), served.size() * sizeof(RTPriceData)), 0);
}

}  // namespace
