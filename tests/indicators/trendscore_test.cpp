// The trend score: the six situations' weights, the rounding of its integer
// form, and scores of ticker files with the indicator's one-date cache.
#include "indicators/trendscore.h"
#include "indicators/internal/trendweights.h"
#include "indicators/ruleweights.h"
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

// A day's fractions from the six indicators' values and slopes as their
// public interface gives them.
ll::TrendFractions DayFractions(IndicatorLibrary& library, short day) {
    Indicator* macd = library.GetIndicator(14);
    Indicator* vaPct = library.GetIndicator(30);
    Indicator* dirMov = library.GetIndicator(8);
    Indicator* obvPct = library.GetIndicator(21);
    Indicator* pVol = library.GetIndicator(23);
    const ll::TrendDay d{macd->GetUserValue1(day),
                         macd->GetUserValue2(day),
                         Slope(macd, day, 5, 0),
                         vaPct->GetUserValue1(day),
                         Slope(vaPct, day, 5, 0),
                         dirMov->GetUserValue1(day),
                         Slope(dirMov, day, 5, 0),
                         obvPct->GetUserValue1(day),
                         Slope(obvPct, day, 5, 0),
                         pVol->GetUserValue1(day),
                         pVol->GetUserValue2(day),
                         Slope(pVol, day, 5, 0),
                         library.GetIndicator(7)->GetUserValue1(day)};
    int weights[ll::kTrendSlots];
    ll::TrendWeights(d, weights);
    ll::TrendFractions f;
    CombineRuleWeights(weights, ll::kTrendSlots, &f.up, &f.down);
    return f;
}

// The score of three days' fractions, oldest first.
float ThreeDayScore(const ll::TrendFractions& a, const ll::TrendFractions& b, const ll::TrendFractions& c) {
    const float up = (a.up + b.up + c.up) / 3;
    const float down = (a.down + b.down + c.down) / 3;
    return down > up ? -100 * down : 100 * up;
}

// Read forward, the score takes the days ahead to the end of the indicators'
// block at once; each is the score of its day and the two trading days
// before from the indicators' values, across block ends, for daily and weekly
// tickers. P-Vol's total continues from the block before when that is held,
// so the lone library reads it forward to the day first, as the score read
// forward has.
TEST_F(TrendScoreTest, ScoresReadForwardAreThoseOfTheIndicatorsValues) {
    db.Bars("STK", ctStock, first, RandomBars(1500, 4));
    for (bool weekly : {false, true}) {
        TickerPtr t = Open("STK", weekly);
        IndicatorLibrary forward;
        forward.SetTicker(t.get());
        const int step = weekly ? 5 : 1;
        int compared = 0;
        for (int d = first + 30 * step; d < first + 1500; d += step) {
            const short day = static_cast<short>(weekly ? d - bdaywk(static_cast<short>(d)) + 4 : d);
            float score, change;
            forward.Trend_Score(day, &score, &change);
            if ((d - first) % (7 * step) != 0) continue;
            IndicatorLibrary alone;
            alone.SetTicker(t.get());
            for (int e = first; e <= day; e += step) alone.GetIndicator(23)->GetUserValue1(static_cast<short>(e));
            ll::TrendFractions f[4];
            for (short k = 0, at = day; k < 4; ++k, at = nAgo(t.get(), at, 1)) f[k] = DayFractions(alone, at);
            const float expected = ThreeDayScore(f[2], f[1], f[0]);
            EXPECT_EQ(score, expected) << weekly << " " << d - first;
            EXPECT_EQ(change, expected - ThreeDayScore(f[3], f[2], f[1])) << weekly << " " << d - first;
            ++compared;
        }
        EXPECT_GT(compared, weekly ? 30 : 200);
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
