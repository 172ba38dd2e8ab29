// The trend score: the six situations' weights, the rounding of its integer
// form, and scores of ticker files with the indicator's one-date cache.
#include "indicators/trendscore.h"
#include "indicators/internal/trendweights.h"
#include "tests/indicators/indicatorhome.h"

namespace lltest {
namespace {

TEST(TrendWeights, EachSituationByItsTable) {
    struct Row {
        const char* what;
        ll::TrendDay day;
        int weights[6];
    } rows[] = {
        // macd1, macd2, slope; va, slope; dirmov, slope; obv, slope; pvol1, pvol2, slope; adxr
        {"all rising", {2, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 0.5f, 20}, {6510, 7510, 7510, 7510, 7510, 0}},
        {"gently rising", {2, 1, 0, 1, 0.5f, 1, 0.5f, 1, 0.5f, 2, 1, 0.25f, 20}, {5510, 6510, 6510, 6510, 6510, 0}},
        {"flat slopes", {1, 1, 0, 1, 0, 1, 0, 1, 0, 2, 1, 0, 20}, {1055, 6010, 6010, 6010, 6010, 0}},
        {"falling", {1, 2, -1, -1, -1, -1, -1, -1, -1, 1, 2, -0.5f, 20}, {1065, 1075, 1075, 1075, 1080, 0}},
        {"below zero, rising", {1, 2, 0, 0, 1, -0.0f, 1, 0, 1, 1, 1, 1, 20}, {1055, 6510, 6510, 5510, 1070, 0}},
        {"weak trend, DirMov negative",
         {2, 1, 1, 1, 1, -1, -0.5f, 1, 1, 2, 1, 1, 17.9f},
         {6510, 7510, 1065, 7510, 7510, 1015}},
        {"weak trend, DirMov -0.0",
         {2, 1, 1, 1, 1, -0.0f, -0.5f, 1, 1, 2, 1, 1, 0},
         {6510, 7510, 1065, 7510, 7510, 1510}},
    };
    for (const Row& r : rows) {
        int w[6];
        ll::TrendWeights(r.day, w);
        EXPECT_EQ(std::vector<int>(w, w + 6), std::vector<int>(r.weights, r.weights + 6)) << r.what;
    }
}

TEST(TrendWeights, HalvesRoundAwayFromZero) {
    const std::pair<float, int> rows[] = {{12.5f, 13}, {-12.5f, -13}, {12.49f, 12}, {-12.49f, -12},
                                          {0, 0},      {-0.0f, 0},    {99.99f, 100}};
    for (auto [value, rounded] : rows) EXPECT_EQ(ll::RoundHalfAway(value), rounded) << value;
}

// A ticker that counts what the library asks of it.
class CountingTicker : public Ticker {
public:
    using Ticker::Ticker;
    int isWeekly() override {
        ++asked;
        return Ticker::isWeekly();
    }
    short GetFirstData() override {
        ++asked;
        return Ticker::GetFirstData();
    }
    int asked = 0;
};

class TrendScoreTest : public IndicatorHome {
protected:
    const short first = Bday(4, 1, 2010);
};

TEST_F(TrendScoreTest, ATickerWithoutVolumeScoresNothing) {
    db.Bars("IDX", ctIndex, first, RandomBars(300, 5));
    TickerPtr t = Open("IDX");
    IndicatorLibrary library;
    library.SetTicker(t.get());
    float score = 1, change = 1;
    library.Trend_Score(static_cast<short>(first + 290), &score, &change);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(change, 0);
}

TEST_F(TrendScoreTest, TheChangeIsTheScoreLessTheDayBefores) {
    db.Bars("STK", ctStock, first, RandomBars(600, 9));
    TickerPtr t = Open("STK");
    IndicatorLibrary library;
    library.SetTicker(t.get());
    int nonzero = 0;
    for (int i = 400; i < 600; i += 7) {
        const short day = static_cast<short>(first + i);
        float score, change, before, unused;
        library.Trend_Score(day, &score, &change);
        library.Trend_Score(static_cast<short>(day - 1), &before, &unused);
        EXPECT_GE(score, -100);
        EXPECT_LE(score, 100);
        EXPECT_EQ(change, score - before) << i;
        int is, ic;
        library.Trend_Score(day, &is, &ic);
        EXPECT_EQ(is, ll::RoundHalfAway(score));
        EXPECT_EQ(ic, ll::RoundHalfAway(change));
        nonzero += score != 0;
    }
    EXPECT_GT(nonzero, 0);
}

// The days a score keeps for the next day's score were scored with the
// constants of the call before: a changed constant scores them anew, as a
// library bound with that constant from the start does.
TEST_F(TrendScoreTest, AChangedConstantScoresTheKeptDaysAnew) {
    db.Bars("STK", ctStock, first, RandomBars(600, 9));
    TickerPtr t = Open("STK");
    const struct { int classId, value; } changes[] = {{14, 5}, {30, 20}, {8, 5}, {7, 30}};
    auto setFirstConstant = [](IndicatorLibrary& library, int classId, int value) {
        Constant k[kMaxConstants];
        Indicator* indicator = library.GetIndicator(classId);
        indicator->GetConstant(k);
        k[0].value = value;
        indicator->SetConstant(k);
    };
    const short day = static_cast<short>(first + 500);
    for (const auto& c : changes) {
        IndicatorLibrary library, fresh;
        library.SetTicker(t.get());
        fresh.SetTicker(t.get());
        setFirstConstant(fresh, c.classId, c.value);
        float score, change, expected, expectedChange;
        library.Trend_Score(static_cast<short>(day - 1), &score, &change);
        setFirstConstant(library, c.classId, c.value);
        fresh.Trend_Score(static_cast<short>(day - 1), &expected, &expectedChange);
        library.Trend_Score(day, &score, &change);
        fresh.Trend_Score(day, &expected, &expectedChange);
        EXPECT_EQ(score, expected) << c.classId;
        EXPECT_EQ(change, expectedChange) << c.classId;
    }
}

TEST_F(TrendScoreTest, TheIndicatorAnswersTheDayBeforeFromItsCache) {
    db.Bars("STK", ctStock, first, RandomBars(600, 9));
    CountingTicker t("STK", TICKER_READ, ctStock, nullptr, 0);
    ASSERT_FALSE(t.isBad());
    IndicatorLibrary library;
    library.SetTicker(&t);
    Indicator* ts = library.GetIndicator(41);
    ASSERT_NE(ts, nullptr);
    EXPECT_STREQ(ts->GetClassNameA(), "Trend Score");
    EXPECT_EQ(ts->GetPlotClass(), 13);
    const short day = static_cast<short>(first + 500);
    int score, change;
    library.Trend_Score(day, &score, &change);

    t.asked = 0;
    EXPECT_EQ(ts->GetUserValue1(day), static_cast<float>(score));
    EXPECT_GT(t.asked, 0);
    t.asked = 0;
    EXPECT_EQ(ts->GetUserValue1(static_cast<short>(day - 1)), static_cast<float>(score - change));
    EXPECT_EQ(ts->GetValue(day, 2), static_cast<float>(change));
    EXPECT_EQ(t.asked, 0);
    ts->Reset();
    EXPECT_EQ(ts->GetValue(day, 1), static_cast<float>(score));
    EXPECT_GT(t.asked, 0);
}

}  // namespace
}  // namespace lltest
