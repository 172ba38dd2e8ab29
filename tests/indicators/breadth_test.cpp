// The breadth indicators over a Market written through the data model (an
// index ticker and a breadth file with days without breadth, a day without
// declines and one without up volume), read block by block from the first
// on: the averages, oscillators and totals against references over the
// breadth records; TRIN's levels; what a stock reads; and the volume
// indicators of a market, which read the breadth records' total volume.
#include "market/market.h"
#include "platform/base/le.h"
#include "tests/indicators/familyoracles.h"
#include "tests/indicators/indicatorhome.h"
#include "tests/indicators/valuecases.h"

#include <cmath>

namespace lltest {
namespace {

constexpr int kBars = 600;

class BreadthTest : public IndicatorHome {
protected:
    const short first = Bday(4, 1, 2010);

    void SetUp() override { MakeMarket(kBars); }

    // The index, a stock and the market "NYSE" of `bars` days.
    void MakeMarket(int bars) {
        db.Bars("SPX", ctIndex, first, RandomBars(bars, 7));
        db.Bars("STK", ctStock, first, RandomBars(bars, 8));
        Market* m = new Market("NYSE", "SPX", "NYSEDL", "NYSECMP", 1);
        ASSERT_FALSE(m->isBad());
        m->SetFirstData(first);
        uint32_t seed = 5;
        auto next = [&seed](int range) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>((seed >> 8) % range);
        };
        for (int i = 0; i < bars; ++i) {
            if (i == 3 || i == 240 || i == 400) continue;  // no breadth that day
            tagMarketData& r = m->GetMarketArray()[static_cast<short>(first + i)];
            r.advances = static_cast<int16_t>(500 + next(1000));
            r.declines = static_cast<int16_t>(i == 100 ? 0 : 500 + next(1000));
            r.newHighs = static_cast<int16_t>(next(120));
            r.newLows = static_cast<int16_t>(next(120));
            r.upVolume = i == 200 ? 0 : 100000 + next(900000);
            r.downVolume = 100000 + next(900000);
            r.totalVolume = r.upVolume + r.downVolume;
        }
        m->SetLastData(static_cast<short>(first + bars - 1));
        delete m;
        market = Open("NYSE");
        ASSERT_TRUE(market && market->isA() == ctMarket);
        for (int i = 0; i < bars; ++i)
            breadth.push_back(dynamic_cast<Market*>(market.get())->GetMarketArray()[static_cast<short>(first + i)]);
        library.SetTicker(market.get());
    }
    short Day(int i) const { return static_cast<short>(first + i); }
    bool Holiday(int i) const { return breadth[i].weekday == 7; }
    float AdvancesLessDeclines(int i) const { return static_cast<float>(breadth[i].advances - breadth[i].declines); }

    // Exponential averages of x over the whole series from the first data bar,
    // (1 - k) e + k x; holidays repeat.
    std::vector<float> Average(int period, const std::function<float(int)>& x) const {
        std::vector<float> e(kBars);
        const float k = Alpha(period);
        float value = 0;
        bool seeded = false;
        for (int i = 0; i < kBars; ++i) {
            if (!Holiday(i)) {
                if (!seeded) value = x(i);
                seeded = true;
                value = (1 - k) * value + k * x(i);
            }
            e[i] = value;
        }
        return e;
    }

    TickerPtr market;
    std::vector<tagMarketData> breadth;
    IndicatorLibrary library;
};

TEST_F(BreadthTest, AdIndSmoothsAdvancesLessDeclinesAndItsExpertRatingLineKeepsTheBuiltInPeriod) {
    ASSERT_TRUE(Holiday(3));
    Indicator* adind = library.GetIndicator(4);
    const std::vector<float> builtIn = Average(27, [&](int i) { return AdvancesLessDeclines(i); });
    for (int i = 0; i < kBars; ++i) {
        ASSERT_NEAR(adind->GetERValue(Day(i)), builtIn[i], 1e-3) << i;
        ASSERT_EQ(adind->GetUserValue1(Day(i)), adind->GetERValue(Day(i))) << i;
    }
    ApplyConstants(adind, {10});
    const std::vector<float> user = Average(10, [&](int i) { return AdvancesLessDeclines(i); });
    for (int i : {5, 239, 241, 599}) {
        EXPECT_NEAR(adind->GetUserValue1(Day(i)), user[i], 1e-3) << i;
        EXPECT_NE(adind->GetUserValue1(Day(i)), adind->GetERValue(Day(i))) << i;
    }
    Indicator* hilo = library.GetIndicator(19);
    const std::vector<float> highsLows =
        Average(39, [&](int i) { return static_cast<float>(breadth[i].newHighs - breadth[i].newLows); });
    EXPECT_NEAR(hilo->GetUserValue1(Day(300)), highsLows[300], 1e-3);
}

TEST_F(BreadthTest, AdOscWithTheLongConstantChangedKeepsTheBuiltInPeriodsForItsExpertRatingValue) {
    Indicator* osc = library.GetIndicator(6);
    ApplyConstants(osc, {19, 50});
    auto x = [&](int i) { return AdvancesLessDeclines(i); };
    const std::vector<float> s = Average(19, x), l50 = Average(50, x), l39 = Average(39, x);
    // The first block warms up from the first data bar, as one series does.
    for (int i : {0, 10, 120, 239}) {
        if (Holiday(i)) continue;
        EXPECT_NEAR(osc->GetUserValue1(Day(i)), s[i] - l50[i], 1e-2) << i;
        EXPECT_NEAR(osc->GetERValue(Day(i)), s[i] - l39[i], 1e-2) << i;
    }
}

TEST_F(BreadthTest, AdLineAndSumIndAreRunningTotalsFromTheFirstBar) {
    Indicator* line = library.GetIndicator(5);
    Indicator* sum = library.GetIndicator(47);
    Indicator* osc = library.GetIndicator(6);
    EXPECT_EQ(line->GetUserValue1(Day(0)), AdvancesLessDeclines(0));
    float total = 0, oscTotal = 0;
    for (int i = 0; i < kBars; ++i) {
        if (Holiday(i)) {
            EXPECT_EQ(line->GetUserValue1(Day(i)), 0) << i;
            continue;
        }
        total += AdvancesLessDeclines(i);
        oscTotal += osc->GetUserValue1(Day(i));
        ASSERT_EQ(line->GetUserValue1(Day(i)), total) << i;
        ASSERT_NEAR(sum->GetUserValue1(Day(i)), oscTotal, 1e-2 * std::max(1.0f, std::fabs(oscTotal))) << i;
    }
}

// Block 1 first, then block 0, derived backwards from it: no step between them.
TEST_F(BreadthTest, AdLineComputedForALaterBlockFirstJoinsTheEarlierOne) {
    Indicator* line = library.GetIndicator(5);
    const float later = line->GetUserValue1(Day(241));
    EXPECT_EQ(later - line->GetUserValue1(Day(239)), AdvancesLessDeclines(241));
    EXPECT_EQ(line->GetUserValue1(Day(3)),
              line->GetUserValue1(Day(4)));  // a derived holiday holds the next bar's total
}

TEST_F(BreadthTest, TrinHoldsItsAverageWithoutDeclinesOrVolumeAndReadsItsLevels) {
    Indicator* trin = library.GetIndicator(28);
    EXPECT_EQ(trin->GetUserValue2(Day(5)), 120);
    EXPECT_EQ(trin->GetUserValue3(Day(5)), 75);
    const float k = Alpha(10);
    float average = 100;
    for (int i = 0; i < 240; ++i) {
        if (Holiday(i)) continue;
        const tagMarketData& r = breadth[i];
        const float up = r.upVolume * 0.001f, down = r.downVolume * 0.001f;
        const float raw = r.declines > 0 && up > 0 && down > 0
                              ? static_cast<float>(r.advances) / r.declines / (up / down) * 100
                              : average;
        average = (1 - k) * average + k * raw;
        ASSERT_NEAR(trin->GetUserValue1(Day(i)), average, 1e-3) << i;
    }
    EXPECT_EQ(trin->GetUserValue1(Day(100)), trin->GetUserValue1(Day(99)));   // no declines
    EXPECT_EQ(trin->GetUserValue1(Day(200)), trin->GetUserValue1(Day(199)));  // no up volume
    for (int i = 5; i < 240; ++i) {
        const float v = trin->GetUserValue1(Day(i));
        if (Holiday(i) || v == 0) continue;
        const int code = trin->Barometer(Day(i));
        if (v >= 110)
            EXPECT_EQ(code, 0) << i;
        else if (v <= 85)
            EXPECT_EQ(code, 3) << i;
        else
            EXPECT_EQ(code, Slope(trin, Day(i), 5, 0) >= 0 ? 2 : 1) << i;
    }
}

// The same breadth in an old-type file (no header block; the dates share the
// first record's first six bytes, its advances, declines and unchanged): the
// indicators of new highs and lows read it alike.
TEST_F(BreadthTest, AnOldTypeBreadthFileReadsAlike) {
    const short last = Day(kBars - 1);
    std::string dat(32 * kBars, '\0');
    for (int i = 0; i < kBars; ++i) {
        const tagMarketData& r = breadth[i];
        if (Holiday(i)) continue;
        char* at = dat.data() + 32 * i;
        const int16_t fields[] = {r.advances, r.declines, r.unchanged, r.totalIssues, r.newHighs, r.newLows};
        for (int f = 0; f < 6; ++f) ll::StoreI16(at + 2 * f, fields[f]);
        const uint32_t volumes[] = {r.upVolume, r.downVolume, r.unchangedVolume, r.totalVolume};
        for (int f = 0; f < 4; ++f) ll::StoreU32(at + 12 + 4 * f, volumes[f]);
    }
    ll::StoreI16(dat.data(), cfbday(first));
    ll::StoreI16(dat.data() + 2, cfbday(last));
    ll::StoreI16(dat.data() + 4, cfbday(last));
    std::string mkt(512, '\0');
    mkt.replace(0, 3, "SPX");
    mkt.replace(8, 5, "OLDDL");
    mkt.replace(24, 2, "NY");
    mkt[26] = 'D';
    mkt[27] = 'A';
    writeFile(homeFile("mkt/OLD.mkt"), mkt);
    writeFile(homeFile("mkt/OLDDL.dat"), dat);
    Market old("OLD", TICKER_READ, ctMarket, nullptr, 0);
    ASSERT_FALSE(old.isBad());
    ASSERT_EQ(old.IsNewMktFileType(), 0);
    IndicatorLibrary oldLibrary;
    oldLibrary.SetTicker(&old);
    Indicator* oldHiLo = oldLibrary.GetIndicator(19);
    Indicator* hilo = library.GetIndicator(19);
    for (int i = 0; i < kBars; i += 7) ASSERT_EQ(oldHiLo->GetUserValue1(Day(i)), hilo->GetUserValue1(Day(i))) << i;
    // Past the first record, advances less declines step alike.
    Indicator* oldLine = oldLibrary.GetIndicator(5);
    Indicator* line = library.GetIndicator(5);
    for (int i : {20, 300, 599})
        EXPECT_EQ(oldLine->GetUserValue1(Day(i)) - oldLine->GetUserValue1(Day(i - 1)),
                  line->GetUserValue1(Day(i)) - line->GetUserValue1(Day(i - 1)))
            << i;
}

TEST_F(BreadthTest, OnAStockEveryBreadthIndicatorReadsZero) {
    TickerPtr stock = Open("STK");
    library.SetTicker(stock.get());
    for (int classId : {4, 19, 6, 29, 5, 47, 28})
        for (int i : {0, 100, 599}) EXPECT_EQ(library.GetIndicator(classId)->GetUserValue1(Day(i)), 0) << classId;
}

TEST_F(BreadthTest, AMarketsVolumeIsItsBreadthTotalAveragedWithTheMarketConstant) {
    Indicator* volume = library.GetIndicator(31);
    EXPECT_EQ(volume->GetUserValue1(Day(10)), static_cast<float>(breadth[10].totalVolume));
    // The bars are the price records; a day without breadth has no volume.
    const std::vector<tagPriceData> prices = db.Prices("NYSE", first, Day(239));
    float e = 0;
    bool seeded = false;
    for (int i = 0; i < 240; ++i) {
        if (!IsData(prices[i])) continue;
        const float v = static_cast<float>(breadth[i].totalVolume);
        if (!seeded) e = v;
        seeded = true;
        e = 0.072f * v + (1 - 0.072f) * e;
        ASSERT_NEAR(volume->GetERValue(Day(i)), e, 1e-3 * e) << i;
    }
    // Vol Osc: r = v / E with the market constant; A = B = 1 on the first bar.
    Indicator* osc = library.GetIndicator(51);
    EXPECT_EQ(osc->GetUserValue1(Day(0)), 0);
    const float v0 = static_cast<float>(breadth[0].totalVolume), v1 = static_cast<float>(breadth[1].totalVolume);
    const float r1 = v1 / (0.072f * v1 + (1 - 0.072f) * v0);
    EXPECT_NEAR(osc->GetUserValue1(Day(1)), ((0.25f * r1 + 0.75f) - (0.1f * r1 + 0.9f)) * 100, 1e-4);
    Indicator* mfrsi = library.GetIndicator(17);
    mfrsi->GetUserValue1(Day(50));
    Constant k[kMaxConstants];
    mfrsi->GetConstant(k);
    EXPECT_EQ(k[0].defaultValue, 6);
}

// A weekly market steps five business days a bar; the second block of 240
// weeks warms up over 200 weeks (1,000 business days), 220 for Up/Down Osc.
class WeeklyBreadthTest : public BreadthTest {
protected:
    void SetUp() override { MakeMarket(1500); }
};

TEST_F(WeeklyBreadthTest, OscillatorsWarmUpOverTheirSpansOfWeeks) {
    TickerPtr weekly = Open("NYSE", true);
    library.SetTicker(weekly.get());
    Market* m = dynamic_cast<Market*>(weekly.get());
    const int step = 5, start1 = weekly->GetFirstData() + 240 * step;
    ASSERT_LT(start1 + 20 * step, weekly->GetLastData());
    const struct {
        int classId, warmup, shortPeriod, longPeriod;
        bool volume;
    } oscillators[] = {{6, 200, 19, 39, false}, {29, 220, 19, 99, true}};
    for (const auto& o : oscillators) {
        Indicator* osc = library.GetIndicator(o.classId);
        float s = 0, l = 0;
        bool seeded = false;
        for (int d = start1 - o.warmup * step; d < start1 + 20 * step; d += step) {
            const tagMarketData r = m->GetMarketArray()[static_cast<short>(d)];
            if (r.weekday == 7) continue;
            const float x =
                o.volume ? r.upVolume * 0.001f - r.downVolume * 0.001f : static_cast<float>(r.advances - r.declines);
            if (!seeded) s = l = x;
            seeded = true;
            s = (1 - Alpha(o.shortPeriod)) * s + Alpha(o.shortPeriod) * x;
            l = (1 - Alpha(o.longPeriod)) * l + Alpha(o.longPeriod) * x;
        }
        EXPECT_NEAR(osc->GetERValue(static_cast<short>(start1 + 19 * step)), s - l,
                    1e-3 * std::max(1.0f, std::fabs(s - l)))
            << o.classId;
    }
}

}  // namespace
}  // namespace lltest
