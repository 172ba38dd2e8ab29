// The chart ticker over the in-process feed: the cache holds the newest 4096
// bars with their extremes; an empty feed answers that there is no bar; the
// searches by day and time, the closest previous bar (where a moment before
// a day's first bar finds the bar before it, and a day before every bar the
// oldest), stepping at both ends, n bars back kept inside the cache, the
// display type, the document's hints, and copies that own their cache.
// Fields of the packed feed records are read with a unary plus, which copies
// them: the test macros bind their arguments to references, and a packed
// field may be misaligned for one.
#include "rtchart/chartticker.h"
#include "platform/rtfeed/inprocess.h"
#include "platform/rtfeed/rtservice.h"
#include "tests/support/testhome.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

RTPriceData Bar(short day, int32_t time, double high, double low) {
    RTPriceData b{};
    b.size = 57;
    b.interval = 60;
    b.day = day;
    b.time = time;
    b.open = b.close = (high + low) / 2;
    b.high = high;
    b.low = low;
    b.volume = static_cast<uint32_t>(time);
    return b;
}

class RecordingView : public CView {
public:
    std::vector<LPARAM> hints;
    void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
};

class ChartFeed : public lltest::SuiteHomeTest {
protected:
    ChartFeed() {
        feed_.AddSymbol("IBM", 1, "International Business Machines");
        EXPECT_NE(RTServiceConnect(RTKIND_ALERTS), 0);
    }

    // A ticker on a symbol whose feed holds these bars (oldest first).
    std::unique_ptr<CChartRTTicker> Chart(const std::vector<RTPriceData>& bars, int32_t type = 1,
                                          const char* symbol = "IBM") {
        feed_.AddSymbol(symbol, type, "");
        feed_.SetBars(symbol, bars);
        std::unique_ptr<CChartRTTicker> t(new CChartRTTicker(&document_));
        EXPECT_NE(t->Open(symbol, RTMODE_ALERTS), 0);
        t->GetAllData();
        return t;
    }

    ll::InProcessFeed feed_;
    CDocument document_;
};

TEST_F(ChartFeed, TheCacheHoldsTheNewest4096Bars) {
    std::vector<RTPriceData> bars;
    for (int i = 0; i < 5000; ++i)
        bars.push_back(Bar(static_cast<short>(100 + i / 500), 36000 + (i % 500) * 60, 10 + i % 7, 5 - i % 3));
    bars[5000 - 4097].high = 999;  // the 4097th newest: outside the cache
    bars[5000 - 4097].low = -999;
    bars[5000 - 4096].high = 50;  // the 4096th newest: inside
    auto t = Chart(bars);
    EXPECT_EQ(t->GetHead(), 4096u);
    EXPECT_EQ(t->HasData(), 1);
    RTPriceData bar{};
    ASSERT_NE(t->GetPrice(0u, bar), 0);
    EXPECT_EQ(+bar.time, +bars.back().time);
    EXPECT_EQ(+bar.day, +bars.back().day);
    ASSERT_NE(t->GetPrice(4095u, bar), 0);
    EXPECT_EQ(+bar.time, +bars[5000 - 4096].time);
    EXPECT_EQ(t->GetPrice(4096u, bar), 0);
    EXPECT_EQ(t->GetHigh(), 50);
    EXPECT_EQ(t->GetLow(), 3);
    EXPECT_EQ(t->GetInterval(), +bars.back().close);
    EXPECT_EQ(t->GetIndex(bars.back().day, bars.back().time), 0u);
    EXPECT_EQ(t->GetIndex(bars[5000 - 4096].day, bars[5000 - 4096].time), 4095u);
    EXPECT_EQ(t->GetIndex(bars[5000 - 4097].day, bars[5000 - 4097].time), kNoIndex);
}

TEST_F(ChartFeed, AnEmptyFeedHasNoBars) {
    auto t = Chart({});
    RTPriceData bar{};
    EXPECT_EQ(t->HasData(), 0);
    EXPECT_EQ(t->GetHead(), 0u);
    EXPECT_EQ(t->GetLatestPrice(bar), 0);
    EXPECT_EQ(t->GetEarliestPrice(bar), 0);
    EXPECT_EQ(t->GetPrice(0u, bar), 0);
    EXPECT_EQ(t->GetPrice(100, 0, bar), 0);
    EXPECT_EQ(t->GetPrevPrice(bar), 0);
    EXPECT_EQ(t->GetNextPrice(bar), 0);
    EXPECT_EQ(t->GetIndex(100, 0), kNoIndex);
    EXPECT_EQ(t->GetFirstIndexOnDate(100), kNoIndex);
    EXPECT_EQ(t->GetLastIndexOnDate(100), kNoIndex);
    EXPECT_EQ(t->GetClosestPreviousIndex(100, 0), 0u);
    EXPECT_EQ(t->nAgo(3u, 2), 5u);  // nothing to keep it inside
    EXPECT_EQ(t->GetHigh(), 0);
    int found = 7;
    short day = 100;
    int32_t time = 5;
    t->nAgo(day, time, 1, found);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(day, 100);
}

TEST_F(ChartFeed, AFeedThatEmptiesKeepsTheLastExtremes) {
    auto t = Chart({Bar(100, 36000, 12, 8)});
    feed_.SetBars("IBM", {});
    ASSERT_NE(t->Refresh(), 0);
    ASSERT_NE(t->SetViewInterval(120), 0);  // waits for the feed's (now empty) bars
    t->GetAllData();
    EXPECT_EQ(t->GetHead(), 0u);
    EXPECT_EQ(t->HasData(), 0);
    EXPECT_EQ(t->GetHigh(), 12);
    EXPECT_EQ(t->GetLow(), 8);
}

class TwoDays : public ChartFeed {
protected:
    // Day 100 at 10:00 and 11:00, day 101 at 9:30, 10:30 and 11:30:
    // index 0 (101, 41400) ... index 4 (100, 36000).
    std::unique_ptr<CChartRTTicker> t = Chart({Bar(100, 36000, 2, 1), Bar(100, 39600, 3, 1), Bar(101, 34200, 4, 2),
                                               Bar(101, 37800, 5, 2), Bar(101, 41400, 6, 3)});
};

TEST_F(TwoDays, FindsBarsByDayAndTime) {
    EXPECT_EQ(t->GetIndex(101, 37800), 1u);
    EXPECT_EQ(t->GetIndex(101, 37801), kNoIndex);
    EXPECT_EQ(t->GetIndex(100, 36000), 4u);
    EXPECT_EQ(t->GetIndex(99, 36000), kNoIndex);
    EXPECT_EQ(t->GetFirstIndexOnDate(101), 2u);
    EXPECT_EQ(t->GetLastIndexOnDate(101), 0u);
    EXPECT_EQ(t->GetFirstIndexOnDate(100), 4u);
    EXPECT_EQ(t->GetLastIndexOnDate(100), 3u);
    EXPECT_EQ(t->GetFirstIndexOnDate(102), kNoIndex);
    EXPECT_EQ(t->GetLastIndexOnDate(99), kNoIndex);
    RTPriceData bar{};
    ASSERT_NE(t->GetPrice(100, 39600, bar), 0);
    EXPECT_EQ(+bar.high, 3);
    ASSERT_NE(t->GetNextPrice(bar), 0);  // the cursor stands on the bar found
    EXPECT_EQ(+bar.time, 34200);
}

TEST_F(TwoDays, TheClosestPreviousBarIsTheNewestNotLaterThanTheMoment) {
    const struct {
        short day;
        int32_t time;
        unsigned index;
    } cases[] = {
        {101, 40000, 1},                  // between two bars of the day
        {101, 37800, 1},                  // on a bar
        {101, 99999, 0},                  // after the day's last bar
        {102, 0, 0},                      // a day after the newest bar
        {101, 30000, 3},                  // before the day's first bar: the bar before it, of the day before
        {100, 99999, 3}, {99, 50000, 4},  // a day before every bar: the oldest
        {100, 35999, 4},
    };
    for (const auto& c : cases) EXPECT_EQ(t->GetClosestPreviousIndex(c.day, c.time), c.index) << c.day << " " << c.time;
}

TEST_F(TwoDays, StepsStopAtBothEnds) {
    RTPriceData bar{};
    ASSERT_NE(t->GetEarliestPrice(bar), 0);
    EXPECT_EQ(+bar.time, 36000);
    EXPECT_EQ(t->GetPrevPrice(bar), 0);
    ASSERT_NE(t->GetNextPrice(bar), 0);  // the cursor stayed on the oldest
    EXPECT_EQ(+bar.time, 39600);
    ASSERT_NE(t->GetLatestPrice(bar), 0);
    EXPECT_EQ(+bar.time, 41400);
    EXPECT_EQ(t->GetNextPrice(bar), 0);
    ASSERT_NE(t->GetPrevPrice(bar), 0);
    EXPECT_EQ(+bar.time, 37800);
    EXPECT_EQ(t->GetPrice(9u, bar), 0);
    ASSERT_NE(t->GetPrevPrice(bar), 0);  // a failed GetPrice leaves the cursor
    EXPECT_EQ(+bar.time, 34200);
}

TEST_F(TwoDays, NBarsBackStaysInsideTheCache) {
    EXPECT_EQ(t->nAgo(0u, 10), 4u);
    EXPECT_EQ(t->nAgo(kNoIndex, 1), kNoIndex);
    EXPECT_EQ(t->nAgo(1u, 2), 3u);
    EXPECT_EQ(t->nAgo(3u, -2), 1u);
    EXPECT_EQ(t->nAgo(2u, -5), 0u);  // before the newest bar: the newest
    EXPECT_EQ(t->nAgo(101, 37800, 2), 3u);
    EXPECT_EQ(t->nAgo(101, 37801, 2), kNoIndex);
    short day = 101;
    int32_t time = 41400;
    int found = 0;
    t->nAgo(day, time, 3, found);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(day, 100);
    EXPECT_EQ(time, 39600);
    day = 101, time = 5;
    t->nAgo(day, time, 1, found);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(time, 5);
}

TEST_F(ChartFeed, TheDisplayTypeFollowsTheSymbolAndItsKind) {
    EXPECT_EQ(Chart({}, 1, "BRK-A")->GetDisplayType(), 'D');
    EXPECT_EQ(Chart({}, 1, "IBM")->GetDisplayType(), 'F');
    EXPECT_EQ(Chart({}, 2, "IBMWS")->GetDisplayType(), 'F');
    EXPECT_EQ(Chart({}, 5, "SPX")->GetDisplayType(), 'D');
    EXPECT_EQ(Chart({}, 7, "CLH4")->GetDisplayType(), 'D');
}

TEST_F(ChartFeed, FeedNoticesTellTheDocumentAndLeaveTheCache) {
    RecordingView view;
    document_.AddView(&view);
    auto t = Chart({Bar(100, 36000, 2, 1)});
    EXPECT_EQ(view.hints, (std::vector<LPARAM>{201, 200}));  // the open: valid, then its data

    view.hints.clear();
    feed_.Price("IBM", Bar(100, 36060, 9, 1));
    RTServiceDispatch();
    EXPECT_EQ(view.hints, std::vector<LPARAM>{200});
    EXPECT_EQ(t->GetHead(), 1u);  // until the chart asks again
    t->GetAllData();
    EXPECT_EQ(t->GetHead(), 2u);
    EXPECT_EQ(t->GetHigh(), 9);

    view.hints.clear();
    t->SetDocument(nullptr);
    feed_.Price("IBM", Bar(100, 36120, 3, 1));
    RTServiceDispatch();
    EXPECT_TRUE(view.hints.empty());

    CChartRTTicker unknown(&document_);
    EXPECT_NE(unknown.Open("NOSUCH", RTMODE_ALERTS), 0);
    EXPECT_TRUE(view.hints.empty());  // not valid: no hint
    document_.RemoveView(&view);
}

TEST_F(ChartFeed, ACopyOwnsItsCacheAndOutlivesItsSource) {
    auto source = Chart({Bar(100, 36000, 2, 1), Bar(100, 36060, 4, 1), Bar(100, 36120, 3, 0.5)});
    RTPriceData bar{};
    source->GetPrice(1u, bar);  // the cursor
    auto copy = std::make_unique<CChartRTTicker>(*source);
    CChartRTTicker assigned;
    assigned = *source;
    assigned = assigned;
    source.reset();

    for (CChartRTTicker* t : {copy.get(), &assigned}) {
        EXPECT_EQ(t->GetHead(), 3u);
        EXPECT_EQ(t->HasData(), 1);
        EXPECT_EQ(t->GetHigh(), 4);
        EXPECT_EQ(t->GetLow(), 0.5);
        EXPECT_EQ(t->GetIndex(100, 36060), 1u);
        ASSERT_NE(t->GetNextPrice(bar), 0);  // from the copied cursor
        EXPECT_EQ(+bar.time, 36120);
        EXPECT_EQ(t->GetCount(), 0);  // the feed part is fresh: not opened
        EXPECT_EQ(t->m_Symbol[0], 0);
    }
    copy->GetAllData();  // an unopened feed part has no bars
    EXPECT_EQ(copy->GetHead(), 0u);
    EXPECT_EQ(assigned.GetHead(), 3u);
}

TEST_F(ChartFeed, TheViewIntervalGoesToTheFeedAndLeavesTheCache) {
    auto t = Chart({Bar(100, 36000, 2, 1)});
    EXPECT_EQ(t->SetViewInterval(30), 0);
    EXPECT_NE(t->SetViewInterval(300), 0);
    EXPECT_EQ(t->GetHead(), 1u);
}

}  // namespace
