// The families over small series worked out by hand: signed volumes on an
// unchanged close and without volume, the totals' first bars, the
// directional system's first bar and ties, the channel oscillators' limits,
// the money-flow oscillators' bounds.
#include "indicators/directional.h"
#include "tests/indicators/familyoracles.h"
#include "tests/indicators/indicatorhome.h"
#include "tests/indicators/valuecases.h"

#include <cmath>

namespace lltest {
namespace {

class FamilySeriesTest : public IndicatorHome {
protected:
    const short first = Bday(12, 7, 2010);  // a Monday with no holiday near

    Indicator* Bind(const std::vector<Bar>& bars, int classId, std::vector<int> constants = {},
                    ClassType type = ctStock) {
        db.Bars("S", type, first, bars);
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

Bar Priced(float close, int32_t volume) { return {close, close + 1, close - 1, close, volume}; }

TEST_F(FamilySeriesTest, SignedVolumesCountAnUnchangedCloseApartAndABarWithoutVolumeLeavesSvma) {
    const std::vector<Bar> bars = {Priced(10, 1000), Priced(10, 2000), Priced(11, 0), Priced(9, 3000)};
    Indicator* svma = Bind(bars, 44, {1});  // k = 1: the term itself
    Indicator* split = library.GetIndicator(53);
    const float svmaExpected[] = {-1, -2, -2, -3};         // unchanged counts falling; no volume keeps the average
    const float splitExpected[] = {1000, 2000, 0, -3000};  // unchanged counts rising
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(svma->GetUserValue1(Day(i)), svmaExpected[i]) << i;
        EXPECT_EQ(split->GetUserValue1(Day(i)), splitExpected[i]) << i;
    }
}

TEST_F(FamilySeriesTest, TotalsStartAtTheirSeedsAndKeepOnUnchangedClosesAndMidpoints) {
    std::vector<Bar> bars = {Priced(10, 1000), Priced(10, 2000), Priced(12, 1500), {11, 13, 9, 11, 4000}};
    Indicator* obv = Bind(bars, 20);
    Indicator* acmdis = library.GetIndicator(52);
    Indicator* pvol = library.GetIndicator(23);
    Indicator* nvol = library.GetIndicator(24);
    EXPECT_EQ(obv->GetUserValue1(Day(0)), 1000);  // the first bar against itself
    EXPECT_EQ(obv->GetUserValue1(Day(1)), 1000);  // unchanged close
    EXPECT_FLOAT_EQ(obv->GetUserValue1(Day(2)), 1001.5f);
    EXPECT_FLOAT_EQ(obv->GetUserValue1(Day(3)), 997.5f);
    EXPECT_EQ(acmdis->GetUserValue1(Day(0)), 1000);  // closes at the midpoint of their range
    EXPECT_EQ(acmdis->GetUserValue1(Day(3)), 1000);
    EXPECT_EQ(pvol->GetUserValue1(Day(0)), 100);
    EXPECT_EQ(nvol->GetUserValue1(Day(0)), 100);
    EXPECT_FLOAT_EQ(pvol->GetUserValue1(Day(3)), 100 + (11.0f / 12 - 1) * 100);  // volume rose
    EXPECT_FLOAT_EQ(nvol->GetUserValue1(Day(2)), 120);                           // volume fell
    ApplyConstants(pvol, {1});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pvol->GetUserValue2(Day(i)), pvol->GetUserValue1(Day(i))) << i;
}

TEST_F(FamilySeriesTest, ObvOfATickerWithoutVolumeComputesNothing) {
    Indicator* obv = Bind({Priced(10, 1000), Priced(11, 1000)}, 20, {}, ctIndex);
    EXPECT_EQ(obv->GetUserValue1(Day(0)), 0);
    EXPECT_EQ(obv->GetUserValue1(Day(1)), 0);
}

TEST_F(FamilySeriesTest, TheDirectionalSystemsFirstBarAndATie) {
    // The second bar moves one up and one down: +DM is dropped, -DM kept.
    Indicator* adxr = Bind({{10, 11, 9, 10, 100}, {10, 12, 8, 10, 100}, {10, 13, 9, 12, 100}}, 7);
    Indicator* dirmov = library.GetIndicator(8);
    EXPECT_FLOAT_EQ(adxr->GetUserValue1(Day(0)), 3.5714286f);  // DX 50, ADX 50 / 14
    EXPECT_EQ(adxr->GetERValue(Day(0)), 50);                   // the fast ADX
    EXPECT_EQ(adxr->GetUserValue3(Day(0)), 25);
    EXPECT_EQ(dirmov->GetUserValue1(Day(0)), 0);
    const float trn = 2 - 2.0f / 14 + 4;
    EXPECT_FLOAT_EQ(dirmov->GetUserValue1(Day(1)), -100 * 1 / trn);
    EXPECT_GT(dirmov->GetUserValue1(Day(2)), dirmov->GetUserValue1(Day(1)));
}

TEST_F(FamilySeriesTest, AdxrPairsFastAdxrsNineBarsBackAndDirMovAndAdxRateFollowItsConstant) {
    Indicator* adxr = Bind(RandomBars(120, 3), 7);
    auto* system = dynamic_cast<AdxrIndicator*>(adxr);
    ASSERT_NE(system, nullptr);
    Indicator* dirmov = library.GetIndicator(8);
    Indicator* rate = library.GetIndicator(59);
    for (int period : {14, 30}) {
        ApplyConstants(adxr, {period});
        for (int i : {9, 39, 60})  // no holiday within nine bars
            EXPECT_FLOAT_EQ(system->GetFastADXR(Day(i)),
                            (adxr->GetERValue(Day(i - 9)) + adxr->GetERValue(Day(i))) * 0.5f);
    }
    const float dirmov30 = dirmov->GetUserValue1(Day(70)), rate30 = rate->GetUserValue1(Day(70));
    // The least-squares slope of the last 14 ADX values (no holiday among them).
    float sx = 0, sxx = 0, sy = 0, sxy = 0;
    for (int m = 1; m <= 14; ++m) {
        const float y = adxr->GetUserValue1(Day(70 - 14 + m));
        sx += m, sxx += static_cast<float>(m * m), sy += y, sxy += m * y;
    }
    EXPECT_NEAR(rate30, (14 * sxy - sx * sy) / (14 * sxx - sx * sx), 1e-4);
    ApplyConstants(adxr, {14});
    EXPECT_NE(dirmov->GetUserValue1(Day(70)), dirmov30);
    EXPECT_NE(rate->GetUserValue1(Day(70)), rate30);  // its values were dropped with ADX/R's
    ApplyConstants(rate, {1});
    for (int i : {0, 50, 119}) EXPECT_EQ(rate->GetUserValue1(Day(i)), 0);
}

// TCI's first bar sees E1 = k1 x TP, so CI = 1 / (0.015 k1) and T = k2 CI.
TEST_F(FamilySeriesTest, ChannelOscillatorsLimits) {
    std::vector<Bar> flat(300, Bar{10, 10, 10, 10, 1000});
    Indicator* tci = Bind(flat, 48);
    const float k1 = 2.0f / 11, k2 = 2.0f / 22;
    EXPECT_NEAR(tci->GetUserValue1(Day(0)), k2 / (0.015f * k1), 1e-2);
    Indicator* cci = library.GetIndicator(57);
    ApplyConstants(cci, {1});
    for (int i : {0, 1, 299}) EXPECT_EQ(cci->GetUserValue1(Day(i)), 0);
}

TEST_F(FamilySeriesTest, CciAtOneIsNeverStoredAndItsBarometerTurnsOnTheLines) {
    Indicator* cci = Bind(RandomBars(700, 17), 57, {1});
    for (int i = 0; i < 700; i += 7) ASSERT_EQ(cci->GetUserValue1(Day(i)), 0) << i;
    ApplyConstants(cci, {14});
    int fallsIn = 0, risesIn = 0;
    for (int i = 1; i < 700; ++i) {
        const float c = cci->GetUserValue1(Day(i)), p = cci->GetUserValue1(Day(i - 1));
        if (p >= 100 && c > 0 && c < 100) {
            EXPECT_EQ(cci->Barometer(Day(i)), 1) << i;
            ++fallsIn;
        }
        if (p <= -100 && c < 0 && c > -100) {
            EXPECT_EQ(cci->Barometer(Day(i)), 2) << i;
            ++risesIn;
        }
    }
    EXPECT_GT(fallsIn, 0);
    EXPECT_GT(risesIn, 0);
}

TEST_F(FamilySeriesTest, PhaseOfEqualAveragesIsZero) {
    Bind(RandomBars(300, 5), 1, {49});  // ST ESA over 49 bars: the LT ESA's own line
    Indicator* phase = library.GetIndicator(22);
    for (int i : {0, 100, 299}) EXPECT_EQ(phase->GetUserValue1(Day(i)), 0) << i;
    EXPECT_NE(phase->GetERValue(Day(100)), 0);  // the expert-rating lines keep their own smoothing
}

TEST_F(FamilySeriesTest, MoneyFlowOscillatorsBounds) {
    std::vector<Bar> falling, rising;
    for (int i = 0; i < 60; ++i) {
        falling.push_back(Priced(100.0f - i, 1000));
        rising.push_back(Priced(40.0f + i, 1000));
    }
    Indicator* mfrsi = Bind(falling, 17);
    Indicator* obvpct = library.GetIndicator(21);
    for (int i : {0, 30, 59}) EXPECT_EQ(mfrsi->GetUserValue1(Day(i)), 0) << i;
    EXPECT_FLOAT_EQ(obvpct->GetUserValue1(Day(59)), -100);
    Constant k[kMaxConstants];
    mfrsi->GetConstant(k);
    EXPECT_EQ(k[0].defaultValue, 10);
    db.Bars("R", ctStock, first, rising);
    TickerPtr r = Open("R");
    library.SetTicker(r.get());
    EXPECT_FLOAT_EQ(library.GetIndicator(21)->GetUserValue1(Day(59)), 100);
    // Only rising closes after the first bar's negative flow: the index stays high.
    EXPECT_GT(library.GetIndicator(17)->GetUserValue1(Day(5)), 80);
}

TEST_F(FamilySeriesTest, VaPctAndObvPctReadZeroWithoutData) {
    std::vector<Bar> bars = RandomBars(30, 13);
    bars[10] = kNoBar;
    bars[20].volume = 0;
    Indicator* vapct = Bind(bars, 30);
    Indicator* obvpct = library.GetIndicator(21);
    EXPECT_NE(vapct->GetUserValue1(Day(9)), 0);
    for (int i : {10, 30, 35}) EXPECT_EQ(vapct->GetUserValue1(Day(i)), 0) << i;  // a holiday, after the last data
    EXPECT_EQ(obvpct->GetUserValue1(Day(20)), 0);                                // a bar without volume
    EXPECT_NE(obvpct->GetUserValue1(Day(21)), 0);
}

TEST_F(FamilySeriesTest, MfOscIsMoneyFlowLessItsValueNBusinessDaysBack) {
    std::vector<Bar> bars = RandomBars(300, 41);
    bars[150] = kNoBar;
    Indicator* osc = Bind(bars, 18);
    Indicator* flow = library.GetIndicator(16);
    // Every data bar read forward, the steps back crossing the calendar's holidays.
    for (int i = 0; i < 300; ++i) {
        if (i == 150 || isBdayHoliday(Day(i))) continue;
        const short day = Day(i);
        EXPECT_FLOAT_EQ(osc->GetUserValue1(day),
                        flow->GetUserValue1(day) - flow->GetUserValue1(nAgo(ticker.get(), day, 21)))
            << i;
    }
}

}  // namespace
}  // namespace lltest
