// Histories from the feed server against the data model: a demo ticker's
// daily and weekly records come through the feed as the model reads them
// from the price file (index 0 newest, holidays with weekday code 7), with
// the file's attribute mask; a symbol without a file has none.
// Fields of the packed feed records are read with a unary plus, which copies
// them: the test macros bind their arguments to references, and a packed
// field may be misaligned for one.
#include "market/calendar.h"
#include "market/classtype.h"
#include "market/ticker.h"
#include "platform/rtfeed/rtticker.h"
#include "tests/platform/rtfeed/feedhome.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

using lltest::FeedHome;

// The records as the model reads them, oldest first.
std::vector<tagPriceData> ModelRecords(const std::string& symbol, bool weekly, int& attributes) {
    std::unique_ptr<Ticker> t(GetTicker(symbol.c_str(), TICKER_READ, ctUndefined));
    std::vector<tagPriceData> out;
    if (!t) return out;
    if (weekly) t->SetWeeklyOnly(1);
    attributes = t->GetAttributes();
    short last = t->GetLastData();
    if (weekly) last = static_cast<short>(last - bdaywk(last) + 4);
    for (int day = t->GetFirstData(); day <= last; day += weekly ? 5 : 1) out.push_back(t->GetPriceArray()[day]);
    return out;
}

class ChangeCounter : public RTHistoricalTicker {
public:
    int changes = 0, dataChanges = 0, valid = -1;
    void OnNotifyPriceChange(const tagPriceData&) override { ++changes; }
    void OnDataChange() override { ++dataChanges; }
    void OnNotifyIsValid(int isValid) override { valid = isValid; }
};

void ExpectSameRecords(RTHistoricalTicker& feed, const std::vector<tagPriceData>& model) {
    ASSERT_EQ(feed.GetCount(), static_cast<int>(model.size()));
    for (std::size_t i = 0; i < model.size(); ++i) {
        tagPriceData got{};
        ASSERT_NE(feed.GetAt(static_cast<int>(i), got), 0);
        const tagPriceData& want = model[model.size() - 1 - i];
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "record " << i;
    }
}

TEST_F(FeedHome, HistoryIsWhatTheModelReadsFromThePriceFile) {
    ASSERT_NE(RTServiceConnect(RTKIND_ALERTS), 0);
    for (ClassType type : {ctStock, ctMutualFund, ctFutures}) {
        const std::string symbol = Listed(type);
        ASSERT_FALSE(symbol.empty()) << type;
        SCOPED_TRACE(symbol);
        int dailyMask = 0, weeklyMask = 0;
        const std::vector<tagPriceData> daily = ModelRecords(symbol, false, dailyMask);
        const std::vector<tagPriceData> weekly = ModelRecords(symbol, true, weeklyMask);
        ASSERT_GT(daily.size(), 20u);

        ChangeCounter history;
        ASSERT_NE(history.Open(symbol.c_str()), 0);
        EXPECT_EQ(history.valid, 1);
        EXPECT_EQ(history.dataChanges, 1);
        EXPECT_EQ(history.GetAttributes(), dailyMask);
        EXPECT_NE(history.m_Description[0], 0);
        ExpectSameRecords(history, daily);
        bool holiday = false;
        for (const tagPriceData& r : daily) holiday |= r.weekday == 7;
        EXPECT_TRUE(holiday);  // a year of days holds the market's holidays

        ASSERT_NE(history.SetViewWeekly(1), 0);
        EXPECT_EQ(history.GetAttributes(), weeklyMask);
        ExpectSameRecords(history, weekly);
        EXPECT_EQ(history.changes, 0);  // another view is not a change of a held day
        if (type == ctMutualFund) {
            EXPECT_EQ(weeklyMask, dailyMask + ATTR_HIGHLOW);
        }

        ASSERT_NE(history.SetViewWeekly(0), 0);
        ExpectSameRecords(history, daily);
    }
}

TEST_F(FeedHome, ARefreshTellsTheDaysThatChanged) {
    const std::string symbol = Listed(ctStock);
    ASSERT_NE(RTServiceConnect(RTKIND_ALERTS), 0);
    ChangeCounter history;
    ASSERT_NE(history.Open(symbol.c_str()), 0);
    {
        std::unique_ptr<Ticker> t(GetTicker(symbol.c_str(), TICKER_READWRITE, ctUndefined));
        ASSERT_TRUE(t);
        const short last = t->GetLastData();
        t->GetPriceArray()[last].close += 1.0f;
        t->GetPriceArray()[static_cast<short>(last - 1)].volume += 100;
    }
    ASSERT_NE(history.Refresh(), 0);
    EXPECT_EQ(history.changes, 2);
    tagPriceData newest{};
    history.GetAt(0, newest);
    int mask = 0;
    EXPECT_EQ(+newest.close, ModelRecords(symbol, false, mask).back().close);
}

TEST_F(FeedHome, ASymbolWithoutAPriceFileHasNoHistory) {
    ASSERT_NE(RTServiceConnect(RTKIND_ALERTS), 0);
    ChangeCounter history;
    EXPECT_EQ(history.Open("NOSUCH"), 0);
    EXPECT_EQ(history.GetCount(), 0);
    EXPECT_EQ(history.valid, 0);
    EXPECT_EQ(history.GetAttributes(), 0);
    tagPriceData record{};
    EXPECT_EQ(history.GetAt(0, record), 0);
    EXPECT_EQ(history.Open("a/b"), 0);
}

}  // namespace
