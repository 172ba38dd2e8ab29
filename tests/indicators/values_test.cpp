// The indicators' values over a ticker file against the references of
// oracles.h, read bar by bar from the first day on and again block by block
// from the last block back, and a few small series worked out by hand.
#include "indicators/storage.h"
#include "market/colors.h"
#include "tests/indicators/indicatorhome.h"
#include "tests/indicators/oracles.h"
#include "tests/indicators/valuecases.h"

#include <cmath>
#include <functional>

namespace lltest {
namespace {

class IndicatorValueTest : public IndicatorHome {
protected:
    const short first = Bday(4, 1, 2010);  // a Monday
    static constexpr int kBars = 800;

    // Days without data inside blocks, at block starts and on the first days.
    void SetUp() override {
        std::vector<Bar> bars = RandomBars(kBars, 11);
        for (int i : {0, 1, 100, 240, 241, 481, 700}) bars[i] = kNoBar;
        db.Bars("VAR", ctStock, first, bars);
        records = db.Prices("VAR", first, static_cast<short>(first + kBars - 1));
        ASSERT_EQ(records.size(), static_cast<size_t>(kBars));
    }

    std::vector<tagPriceData> records;
};

TEST_F(IndicatorValueTest, ValuesMatchTheReferencesReadForwardAndLastBlockFirst) {
    TickerPtr t = Open("VAR");
    for (const Case& c : Cases()) {
        for (bool forward : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (forward ? ", read forward" : ", last block first"));
            IndicatorLibrary library;
            library.SetTicker(t.get());
            Indicator* indicator = library.GetIndicator(c.classId);
            ASSERT_NE(indicator, nullptr);
            ApplyConstants(indicator, c.constants);
            const Values expected = c.oracle(records, first, forward);
            std::vector<std::pair<int, At>> reads;
            for (int block = forward ? 0 : (kBars - 1) / 240 * 240; block >= 0 && block < kBars;
                 block += forward ? 240 : -240)
                for (int i = block; i < std::min(block + 240, kBars); ++i)
                    reads.push_back({i, At{static_cast<short>(first + i)}});
            EXPECT_EQ(CountWrong(c, indicator, expected, reads), 0);
        }
    }
}

TEST_F(IndicatorValueTest, AHeldBlockAfterAContinuedOneIsComputedAgain) {
    TickerPtr t = Open("VAR");
    IndicatorLibrary library;
    library.SetTicker(t.get());
    Indicator* esa = library.GetIndicator(3);
    const short late = static_cast<short>(first + 485);
    esa->GetUserValue1(first);                            // block 0
    const float warmedUp = esa->GetUserValue1(late);      // block 2 warms up: block 1 is not held
    esa->GetUserValue1(static_cast<short>(first + 400));  // block 1 continues block 0 and releases block 2
    // Block 2 now continues block 1: one average from the first bar on.
    const Values chained = Exponential(records, Alpha(49), 0.04f, true, true);
    EXPECT_EQ(esa->GetUserValue1(late), chained.v1[485]);
    EXPECT_NE(esa->GetUserValue1(late), warmedUp);
}

TEST_F(IndicatorValueTest, CloseAndMacdOscReadWhatTheyStandFor) {
    TickerPtr t = Open("VAR");
    IndicatorLibrary library;
    library.SetTicker(t.get());
    Indicator* close = library.GetIndicator(61);
    Indicator* osc = library.GetIndicator(15);
    const Values macd = Macd(records, 12, 25, 9);
    for (int i : {0, 2, 239, 240, 500, kBars - 1}) {
        const short day = static_cast<short>(first + i);
        EXPECT_EQ(close->GetUserValue1(day), records[i].close);
        EXPECT_EQ(close->GetValue(day, 2), records[i].high);
        EXPECT_EQ(close->GetValue(day, "Low"), records[i].low);
        EXPECT_EQ(close->GetValue(day, 4), records[i].open);
        EXPECT_EQ(close->GetValue(day, 5), 0);                   // breadth: a Market's alone
        EXPECT_EQ(close->GetValue(day, int32_t{0}, "High"), 0);  // the timed form serves the close alone
        EXPECT_FLOAT_EQ(osc->GetUserValue1(day), macd.v1[i] - macd.v2[i]);
    }
    // MACD Osc keeps the MACD it found: later changes of MACD's constants and
    // of the bound ticker still show in its values.
    ApplyConstants(library.GetIndicator(14), {5, 30, 4});
    const Values changed = Macd(records, 5, 30, 4);
    for (int i : {0, 239, 240, 500, kBars - 1})
        EXPECT_FLOAT_EQ(osc->GetUserValue1(static_cast<short>(first + i)), changed.v1[i] - changed.v2[i]) << i;
    library.SetTicker(nullptr);
    EXPECT_EQ(osc->GetUserValue1(static_cast<short>(first + 500)), 0);
}

class IndicatorSeriesTest : public IndicatorHome {
protected:
    const short first = Bday(12, 7, 2010);  // a Monday with no holiday near

    Indicator* Bind(const std::vector<float>& closes, int classId, std::vector<int> constants = {}) {
        db.Closes("S", first, closes);
        ticker = Open("S");
        library.SetTicker(ticker.get());
        Indicator* indicator = library.GetIndicator(classId);
        ApplyConstants(indicator, constants);
        return indicator;
    }
    short Day(int i) const { return static_cast<short>(first + i); }

    TickerPtr ticker;
    IndicatorLibrary library;
};

TEST_F(IndicatorSeriesTest, SimpleAverageGrowsItsWindow) {
    Indicator* sma = Bind({1, 2, 3, 4, 5}, 11, {3});
    const float expected[] = {1, 1.5f, 2, 3, 4};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sma->GetUserValue1(Day(i)), expected[i]) << i;
    EXPECT_STREQ(sma->GetClassNameA(), "3d ST MA");
}

TEST_F(IndicatorSeriesTest, BollingerBandsUseTheSampleDeviation) {
    Indicator* upper = Bind({1, 2, 3}, 34, {3, 2});
    Indicator* lower = library.GetIndicator(35);
    EXPECT_EQ(upper->GetUserValue1(Day(0)), 1);  // one close: no deviation
    EXPECT_FLOAT_EQ(upper->GetUserValue1(Day(1)), 2.9142136f);
    EXPECT_EQ(upper->GetUserValue1(Day(2)), 4.0f);
    EXPECT_EQ(lower->GetUserValue1(Day(2)), 0.0f);
    EXPECT_EQ(lower->GetERValue(Day(2)), 2.0f);
}

TEST_F(IndicatorSeriesTest, RsiWilderWaitsForItsPeriodAndRsiTovForADownBar) {
    std::vector<float> closes;
    for (int i = 0; i < 30; ++i) closes.push_back(100 + (i % 3 == 0 ? -1.0f : 2.0f) * i);
    Indicator* wilder = Bind(closes, 50);
    for (int i = 0; i < 13; ++i) EXPECT_EQ(wilder->GetUserValue1(Day(i)), 0) << i;
    EXPECT_GT(wilder->GetUserValue1(Day(13)), 0);
    EXPECT_EQ(wilder->GetUserValue2(Day(13)), 70);
    EXPECT_EQ(wilder->GetUserValue3(Day(13)), 30);

    IndicatorLibrary rising;
    db.Closes("UP", first, {10, 11, 12, 13, 14, 15, 16, 17});
    TickerPtr up = Open("UP");
    rising.SetTicker(up.get());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(rising.GetIndicator(25)->GetUserValue1(Day(i)), 0) << i;
}

TEST_F(IndicatorSeriesTest, VolatilityAnnualisesTheDeviationOfLogReturns) {
    Indicator* volatility = Bind({100, 110, 100}, 54, {2});
    EXPECT_EQ(volatility->GetUserValue1(Day(0)), 0);
    EXPECT_EQ(volatility->GetUserValue1(Day(1)), 0);
    EXPECT_FLOAT_EQ(volatility->GetUserValue1(Day(2)), 213.97082f);
    EXPECT_FLOAT_EQ(volatility->GetUserValue2(Day(2)), 213.97082f / 2);
}

TEST_F(IndicatorSeriesTest, MacdOfEqualAveragesIsFlatAndItsSignalDecays) {
    Indicator* macd = Bind(std::vector<float>{50, 52, 47, 60, 55, 51, 49, 53}, 14, {12, 12, 9});
    float signal = 50;
    for (int k = 0; k < 8; ++k) {
        signal = (1 - Alpha(9)) * signal;
        EXPECT_EQ(macd->GetUserValue1(Day(k)), 0) << k;
        EXPECT_FLOAT_EQ(macd->GetUserValue2(Day(k)), 50 * std::pow(0.8f, k + 1)) << k;
        EXPECT_EQ(macd->GetUserValue2(Day(k)), signal) << k;
    }
}

TEST_F(IndicatorSeriesTest, ExponentialAveragesSeedFromTheFirstDataClose) {
    // The warm-up starts on a day without data: the seed is the next close.
    std::vector<float> closes(300, 20);
    closes[0] = 0;
    closes[1] = 40;
    Indicator* esa = Bind(closes, 1);
    const short day = Day(250);  // block 1 warms up from day 50
    EXPECT_EQ(esa->GetUserValue1(Day(0)), 0);
    EXPECT_EQ(esa->GetUserValue1(Day(1)), 40);
    EXPECT_FLOAT_EQ(esa->GetUserValue1(day), 20);
    // Seeded with 40, not with the empty day's 0: both averages start there.
    Indicator* macd = library.GetIndicator(14);
    EXPECT_EQ(macd->GetUserValue1(Day(1)), 0);
    EXPECT_EQ(macd->GetUserValue2(Day(1)), (1 - Alpha(9)) * 40);
}

// A probe whose value is 2m + 1 on the m-th trading day of the ticker, which
// records the days it is read for.
class TradingDayProbe : public Indicator {
public:
    TradingDayProbe(IndicatorLibrary* library, short first) : Indicator(library), first_(first) {}
    float GetUserValue1(short date) override {
        read.push_back(date);
        int m = 0;
        for (int d = first_; d <= date; ++d) m += !isBdayHoliday(static_cast<short>(d));
        return static_cast<float>(2 * m + 1);
    }
    std::vector<short> read;

private:
    short first_;
};

TEST_F(IndicatorSeriesTest, SlopeCountsTheTradingDaysOfItsWindow) {
    const short start = Bday(1, 3, 2010);
    db.Closes("S", start, std::vector<float>(60, 10));
    TickerPtr t = Open("S");
    library.SetTicker(t.get());
    TradingDayProbe probe(&library, start);
    const short goodFriday = Bday(2, 4, 2010), monday = Bday(5, 4, 2010);
    ASSERT_TRUE(isBdayHoliday(goodFriday));

    EXPECT_EQ(Slope(&probe, Bday(26, 3, 2010), 5, 0), 2.0f);
    EXPECT_EQ(probe.read.size(), 5u);
    probe.read.clear();
    // Across the holiday the window reaches one business day further back.
    EXPECT_EQ(Slope(&probe, monday, 5, 0), 2.0f);
    EXPECT_EQ(probe.read, (std::vector<short>{static_cast<short>(monday - 5), static_cast<short>(monday - 4),
                                              static_cast<short>(monday - 3), static_cast<short>(monday - 2), monday}));
    probe.read.clear();
    // On the holiday itself: four points.
    EXPECT_EQ(Slope(&probe, goodFriday, 5, 0), 2.0f);
    EXPECT_EQ(probe.read.size(), 4u);
    probe.read.clear();
    EXPECT_EQ(Slope(&probe, start, 5, 0), 0.0f);  // one point
    IndicatorLibrary unbound;
    TradingDayProbe loose(&unbound, start);
    EXPECT_EQ(Slope(&loose, monday, 5, 0), 0.0f);
}

TEST_F(IndicatorSeriesTest, NamesPensAndBarometersOfAFreshIndicator) {
    Indicator* itMa = Bind(std::vector<float>(40, 10), 12);
    int pens[3];
    itMa->GetPenColors(&pens[0], &pens[1], &pens[2]);
    EXPECT_EQ(pens[0], GetTOVSysColorIndex(11));
    EXPECT_EQ(pens[1], GetTOVSysColorIndex(10));
    EXPECT_EQ(pens[2], GetTOVSysColorIndex(12));
    itMa->SetPenColors(1, 2, 3);
    itMa->GetPenColors(&pens[0], &pens[1], &pens[2]);
    EXPECT_EQ(pens[2], 3);
    EXPECT_STREQ(library.GetIndicator(13)->GetClassNameA(), "100d LT MA");
    EXPECT_STREQ(library.GetIndicator(3)->GetClassNameA(), "49d LT ESA");
    EXPECT_STREQ(library.GetIndicator(9)->GetClassNameA(), "21d High");
    library.GetIndicator(61)->GetPenColors(&pens[0], &pens[1], &pens[2]);
    EXPECT_EQ(pens[1], GetTOVSysColorIndex(11));
    library.GetIndicator(34)->GetPenColors(&pens[0], &pens[1], &pens[2]);
    EXPECT_EQ(pens[2], GetTOVSysColorIndex(6));
    // A flat series: no slope, so the shared rules read "up".
    EXPECT_EQ(itMa->Barometer(Day(30)), 0);
    EXPECT_EQ(library.GetIndicator(9)->Barometer(Day(30)), 0);  // every bar is a new high
    EXPECT_EQ(library.GetIndicator(27)->GetValue(Day(30), "default"), library.GetIndicator(27)->GetUserValue1(Day(30)));

    TickerPtr weekly = Open("S", true);
    library.SetTicker(weekly.get());
    EXPECT_STREQ(library.GetIndicator(11)->GetClassNameA(), "21w ST MA");
}

}  // namespace
}  // namespace lltest
