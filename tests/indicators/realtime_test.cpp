// A real-time library over the feed server's bars: the server replays a
// session file the test writes (two days of one-minute bars, then one more
// bar three seconds later), a chart ticker takes the bars with GetAllData, and
// the indicators' values over them match the references read newest first
// and oldest first; a bar past the computed entries refills them, a bar read
// twice does not; a slope fits the bars before the requested one; what may
// be offered in real time; the symbol's kind chooses the preference file;
// a real-time volatility over three bars; the real-time expert rating and
// trend-line fitting over the chart's bars.
#include "indicators/trendlines.h"
#include "rtchart/chartticker.h"
#include "tests/indicators/familyoracles.h"
#include "tests/indicators/indicatorhome.h"
#include "tests/indicators/oracles.h"
#include "tests/indicators/probe.h"
#include "tests/indicators/valuecases.h"
#include "tests/platform/rtfeed/feedhome.h"

#include <cstdio>
#include <string>
#include <vector>

namespace lltest {
namespace {

constexpr int kFirstDayBars = 60, kBars = 120, kFlatBars = 50;

// "2024-03-14 15:00:00" for a bar's minute counted from 15:00 on 14 March, the
// second day's from 09:30.
std::string BarStart(int i) {
    const bool second = i >= kFirstDayBars;
    const int minutes = second ? 9 * 60 + 30 + (i - kFirstDayBars) : 15 * 60 + i;
    char text[32];
    std::snprintf(text, sizeof text, "2024-03-%02d %02d:%02d:00", second ? 15 : 14, minutes / 60, minutes % 60);
    return text;
}

class RealTimeIndicatorTest : public FeedHome {
protected:
    RealTimeIndicatorTest() : bars_(RandomBars(kBars + 1, 5)) {
        AttachIndicatorLibrary();
        std::string session =
            "flinto-replay 1\nsymbol ACME 1 Acme Corporation\nsymbol IDX 5 The Index\n"
            "symbol FLAT 1 Flat Stock\nsymbol MKT 8 The Market\n";
        // Flat closes on steady volume, the last bar on three times the volume;
        // the market's bars alike.
        for (const char* symbol : {"FLAT", "MKT"})
            for (int i = 0; i < kFlatBars; ++i) {
                char line[160];
                std::snprintf(line, sizeof line,
                              "2024-03-15 10:30:00 bar %s 2024-03-15 %02d:%02d:00 60 10 10 10 10 %d\n", symbol,
                              (9 * 60 + 30 + i) / 60, (9 * 60 + 30 + i) % 60, i == kFlatBars - 1 ? 3000 : 1000);
                session += line;
            }
        // Three bars for the volatility, then those of the chart.
        for (int i = 0; i < 3; ++i) {
            const int close = i == 1 ? 110 : 100;
            char line[160];
            std::snprintf(line, sizeof line, "2024-03-15 10:30:00 bar VOL 2024-03-15 09:3%d:00 60 %d %d %d %d 100\n", i,
                          close, close, close, close);
            session += line;
        }
        for (int i = 0; i <= kBars; ++i) {
            const Bar& b = bars_[i];
            char line[160];
            std::snprintf(line, sizeof line, "%s bar ACME %s 60 %.2f %.2f %.2f %.2f %d\n",
                          i < kBars ? "2024-03-15 10:30:00" : "2024-03-15 10:30:03", BarStart(i).c_str(), b.open,
                          b.high, b.low, b.close, b.volume);
            session += line;
        }
        writeFile(homeFile("session.txt"), session);
        WriteSettings("replay", "session.txt", 1);
        EXPECT_NE(RTServiceConnect(RTKIND_ALERTS), 0);
        EXPECT_NE(chart_.Open("ACME", RTMODE_QUOTES), 0);
        chart_.GetAllData();
    }

    // The chart's bars oldest first as the references read daily records.
    Records AsRecords() {
        Records r;
        RTPriceData bar{};
        for (unsigned index = chart_.GetHead(); index-- > 0 && chart_.GetPrice(index, bar);) {
            tagPriceData d{};
            d.date = bar.day;
            d.open = static_cast<float>(bar.open);
            d.high = static_cast<float>(bar.high);
            d.low = static_cast<float>(bar.low);
            d.close = static_cast<float>(bar.close);
            d.volume = static_cast<int32_t>(bar.volume);
            r.push_back(d);
        }
        return r;
    }

    // Where each bar is read, oldest first.
    std::vector<At> Places() {
        std::vector<At> places;
        RTPriceData bar{};
        for (unsigned index = chart_.GetHead(); index-- > 0 && chart_.GetPrice(index, bar);)
            places.push_back(At{ctbday(bar.day), bar.time, true});
        return places;
    }

    std::vector<Bar> bars_;
    CChartRTTicker chart_;
};

TEST_F(RealTimeIndicatorTest, ValuesOverTheChartsBarsMatchTheReferences) {
    ASSERT_EQ(chart_.GetHead(), static_cast<unsigned>(kBars));
    const Records records = AsRecords();
    const std::vector<At> places = Places();
    ASSERT_EQ(places.front().day, Bday(14, 3, 2024));
    ASSERT_EQ(places.back().time, 10 * 3600 + 29 * 60);
    for (const Case& c : Cases()) {
        // A real-time volatility is not annualised.
        if (std::string(c.what) == "Volatility") continue;
        const Values expected = c.oracle(records, places.front().day, false);
        for (bool newestFirst : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (newestFirst ? ", newest first" : ", oldest first"));
            IndicatorLibrary library;
            library.SetRTTicker(&chart_);
            Indicator* indicator = library.GetIndicator(c.classId);
            ASSERT_NE(indicator, nullptr);
            ApplyConstants(indicator, c.constants);
            std::vector<std::pair<int, At>> reads;
            for (int k = 0; k < kBars; ++k) {
                const int i = newestFirst ? kBars - 1 - k : k;
                reads.push_back({i, places[i]});
            }
            EXPECT_EQ(CountWrong(c, indicator, expected, reads), 0);
        }
    }
}

// The volume families over the chart's bars: the totals start from their
// real-time seeds (OBV 0 with the volume times 0.01, AcmDis 1000, P-Vol 0),
// the first bar being compared with itself.
TEST_F(RealTimeIndicatorTest, VolumeFamiliesOverTheChartsBarsMatchTheReferences) {
    const Records records = AsRecords();
    const std::vector<At> places = Places();
    auto obvStep = [](const tagPriceData& b, const tagPriceData& p) {
        const float u = VolumeOf(b) * 0.01f;
        return b.close > p.close ? u : b.close < p.close ? -u : 0;
    };
    Values pvol = VolumeIndex(records, true, 21);
    {
        // The same recurrence from 0.
        const float k = Alpha(21);
        float x = 0, a = 0;
        for (size_t i = 0; i < records.size(); ++i) {
            const tagPriceData& p = records[i == 0 ? 0 : i - 1];
            if (VolumeOf(records[i]) > VolumeOf(p) && p.close != 0) x = x + (records[i].close / p.close - 1) * 100;
            a = (1 - k) * a + k * x;
            pvol.v1[i] = x, pvol.v2[i] = a;
        }
    }
    const Case cases[] = {
        {"OBV", 20, {}, Value1, [&](const Records& r, short, bool) { return Total(r, 0, obvStep); }, 1e-5},
        {"AcmDis", 52, {}, Value1, [](const Records& r, short, bool) { return Total(r, 1000, AccDisStep); }, 1e-5},
        {"P-Vol", 23, {}, Values12, [&](const Records&, short, bool) { return pvol; }, 1e-5},
        {"ADX/R", 7, {}, Values12, [](const Records& r, short, bool) { return Adx(r, 14); }, 1e-4},
        {"MF RSI", 17, {}, ValueAndER, [](const Records& r, short, bool) { return MfRsi(r, 10, 10); }, 1e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IndicatorLibrary library;
        library.SetRTTicker(&chart_);
        Indicator* indicator = library.GetIndicator(c.classId);
        const Values expected = c.oracle(records, places.front().day, false);
        std::vector<std::pair<int, At>> reads;
        for (int i = 0; i < kBars; ++i) reads.push_back({i, places[i]});
        EXPECT_EQ(CountWrong(c, indicator, expected, reads), 0);
    }
}

TEST_F(RealTimeIndicatorTest, ABarPastTheComputedEntriesRefillsThemAndARepeatedReadDoesNot) {
    IndicatorLibrary library;
    library.SetRTTicker(&chart_);
    Probe probe(&library);
    const short today = Bday(15, 3, 2024);
    const int32_t newest = 10 * 3600 + 29 * 60, next = newest + 60;
    EXPECT_EQ(probe.GetUserValue1(today, newest), newest);
    EXPECT_EQ(probe.GetUserValue1(today, newest), newest);
    EXPECT_EQ(probe.GetUserValue1(Bday(14, 3, 2024), 15 * 3600), 15 * 3600);  // the oldest: inside
    EXPECT_EQ(probe.calls.size(), 1u);

    // The bar recorded three seconds later reaches the chart at its next GetAllData.
    ASSERT_TRUE(PumpUntil([&] { return chart_.GetCount() == kBars + 1; }, 10000));
    chart_.GetAllData();
    EXPECT_EQ(probe.GetUserValue1(today, next), next);
    EXPECT_EQ(probe.calls.size(), 2u);
    EXPECT_EQ(probe.GetUserValue1(today, next), next);
    EXPECT_EQ(probe.GetUserValue1(today, newest), newest);
    EXPECT_EQ(probe.calls.size(), 2u);

    // The real indicators read the new bar's values once the library binds again.
    library.SetRTTicker(&chart_);
    const Records records = AsRecords();
    const Values sma = SimpleAverage(records, 21, 201);
    EXPECT_FLOAT_EQ(library.GetIndicator(11)->GetUserValue1(today, next), sma.v1[kBars]);
}

TEST_F(RealTimeIndicatorTest, ARealTimeSlopeFitsTheBarsBeforeTheRequestedOne) {
    IndicatorLibrary library;
    library.SetRTTicker(&chart_);
    Indicator* close = library.GetIndicator(11);
    ApplyConstants(close, {1});  // "ST MA" over one bar: the close
    const Records r = AsRecords();
    const std::vector<At> places = Places();
    // The least-squares slope over closes [from, from + n), single precision.
    auto fit = [&](int from, int n) {
        float sx = 0, sxx = 0, sy = 0, sxy = 0;
        for (int m = 1; m <= n; ++m) {
            const float y = r[from + m - 1].close;
            sx += m;
            sxx += static_cast<float>(m * m);
            sy += y;
            sxy += m * y;
        }
        return (n * sxy - sx * sy) / (n * sxx - sx * sx);
    };
    for (int i : {5, 60, 61, 119}) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(Slope(close, places[i].day, places[i].time, 5, 0), fit(i - 5, 5));
        EXPECT_NE(Slope(close, places[i].day, places[i].time, 5, 0), fit(i - 4, 5));
    }
    EXPECT_FLOAT_EQ(Slope(close, places[2].day, places[2].time, 5, 0), fit(0, 2));  // two bars held before it
    EXPECT_EQ(Slope(close, places[0].day, places[0].time, 5, 0), 0);                // none before the oldest
}

TEST_F(RealTimeIndicatorTest, RealTimeOffersNeitherCloseNorZigZagNorTheDailyOnlyIndicators) {
    IndicatorLibrary library;
    EXPECT_EQ(library.isSelectable(library.IndicatorId(11)), 0);  // daily library without a ticker
    library.SetRTTicker(&chart_);
    EXPECT_EQ(library.GetLibType(), 1);
    EXPECT_EQ(library.GetTicker(), nullptr);
    EXPECT_EQ(library.GetRTTicker(), &chart_);
    ASSERT_NE(chart_.GetAttributes() & 0x04, 0);  // closes
    for (int index : {0, 4, 10, 11, 20, 21, 54, 55, 59, 60})
        EXPECT_EQ(library.isSelectable(index), 0) << library.IndicatorName(index);
    EXPECT_EQ(library.isSelectable(library.IndicatorId(11)), 1);  // "ST MA"
    EXPECT_EQ(library.isSelectable(library.IndicatorId(14)), 1);  // "MACD"
    EXPECT_STREQ(library.GetIndicator(13)->GetClassNameA(), "100p LT MA");
    library.SetTicker(nullptr);
    EXPECT_EQ(library.GetLibType(), 1);  // a daily bind keeps the type
}

TEST_F(RealTimeIndicatorTest, ARealTimeVolatilityTakesTheOldestBarAsItsOwnPreviousAndIsNotAnnualised) {
    CChartRTTicker chart;
    ASSERT_NE(chart.Open("VOL", RTMODE_QUOTES), 0);
    chart.GetAllData();
    ASSERT_EQ(chart.GetHead(), 3u);
    IndicatorLibrary library;
    library.SetRTTicker(&chart);
    Indicator* volatility = library.GetIndicator(54);
    ApplyConstants(volatility, {2});
    const short today = Bday(15, 3, 2024);
    // Returns 0 (the oldest bar against itself), ln 1.1, ln (1 / 1.1); 100 x the
    // sample deviation of the last two, times 10 (the square root of 100).
    const float expected[] = {0, 67.394474f, 134.78895f};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(volatility->GetUserValue1(today, (9 * 60 + 30 + i) * 60), expected[i], 1e-3) << i;
    EXPECT_NEAR(volatility->GetUserValue2(today, (9 * 60 + 32) * 60), (expected[1] + expected[2]) / 2, 1e-3);
}

TEST_F(RealTimeIndicatorTest, TheChartSymbolsKindChoosesThePreferenceFile) {
    CChartRTTicker index;
    ASSERT_NE(index.Open("IDX", RTMODE_QUOTES), 0);
    index.GetAllData();
    ASSERT_EQ(index.m_ClassType, ctIndex);
    {
        IndicatorLibrary library;
        library.SetRTTicker(&index);
        ApplyConstants(library.GetIndicator(11), {7});
        library.SaveTkrPrefs();
    }
    EXPECT_FALSE(readFile(homeFile("index.prf")).empty());
    AttachIndicatorLibrary();  // forget what was read: the next binds read the files
    IndicatorLibrary library;
    library.SetRTTicker(&index);
    EXPECT_STREQ(library.GetIndicator(11)->GetClassNameA(), "7p ST MA");
    library.SetRTTicker(&chart_);
    EXPECT_STREQ(library.GetIndicator(11)->GetClassNameA(), "21p ST MA");
}

// The rating of a real-time stock compares the bar's volume on the scale the
// "Volume" averages keep in real time (x 0.01): steady volume fires neither
// rule 36 nor 37 on a flat bar, whose every extreme flag is set; three times
// the volume fires 36. A real-time symbol rated by the market rules alone
// (mask 0x80, no 0x40) gives 0 and leaves the list pointer.
TEST_F(RealTimeIndicatorTest, TheRealTimeRatingScalesTheVolumeAndRatesStocksOnly) {
    const short today = Bday(15, 3, 2024);
    auto minute = [](int i) { return (9 * 60 + 30 + i) * 60; };
    CChartRTTicker flat;
    ASSERT_NE(flat.Open("FLAT", RTMODE_QUOTES), 0);
    flat.GetAllData();
    ASSERT_EQ(flat.GetHead(), static_cast<unsigned>(kFlatBars));
    ASSERT_EQ(flat.GetAttributes() & (ATTR_STOCKER | ATTR_MARKETER), ATTR_STOCKER);
    IndicatorLibrary library;
    library.SetRTTicker(&flat);
    auto rated = [&](int bar) {
        float up = 0, down = 0;
        char* rules = nullptr;
        const int fired = library.Expert_Rating(today, &up, &down, &rules, minute(bar));
        return fired > 0 && rules ? std::string(rules, static_cast<size_t>(fired)) : std::string();
    };
    const std::string steady = rated(kFlatBars - 2), heavy = rated(kFlatBars - 1);
    ASSERT_FALSE(steady.empty());
    EXPECT_EQ(steady.find('\x24'), std::string::npos);
    EXPECT_EQ(steady.find('\x25'), std::string::npos);
    EXPECT_NE(heavy.find('\x24'), std::string::npos);

    CChartRTTicker market;
    ASSERT_NE(market.Open("MKT", RTMODE_QUOTES), 0);
    market.GetAllData();
    ASSERT_EQ(market.GetAttributes() & (ATTR_STOCKER | ATTR_MARKETER), ATTR_MARKETER);
    library.SetRTTicker(&market);
    float up = 1, down = 1;
    char marker = 'x';
    char* rules = &marker;
    EXPECT_EQ(library.Expert_Rating(today, &up, &down, &rules, minute(kFlatBars - 1)), 0);
    EXPECT_EQ(rules, &marker);
    EXPECT_EQ(up, 0);
    EXPECT_EQ(down, 0);
    int iu = 1, id = 1;
    EXPECT_EQ(library.Expert_Rating(today, &iu, &id, &rules, minute(kFlatBars - 1)), 0);
    EXPECT_EQ(rules, &marker);
    EXPECT_EQ(iu, 0);
    EXPECT_EQ(id, 0);
}

// FitRTTrendLine over the chart's bars, each case a line between two bar
// indices (0 the newest) and where its anchors end: the bar and the price.
TEST_F(RealTimeIndicatorTest, ARealTimeTrendLineIsFittedInBarIndices) {
    const std::vector<At> places = Places();
    auto place = [&](unsigned index) { return places[kBars - 1 - index]; };
    struct Anchor {
        unsigned index;
        float price;
    };
    struct Case {
        const char* what;
        Anchor from, to;
        unsigned first, last;
        float upper, lower;
        int always;
        Anchor fitted0, fitted1;
    } cases[] = {
        // k = 0.25 a bar, L(j) = 17.5 - 0.25 j.
        {"inside: unchanged", {30, 10}, {20, 12.5f}, 100, 5, 1000, 0, 0, {30, 10}, {20, 12.5f}},
        {"always: anchor 1 to last", {30, 10}, {20, 12.5f}, 100, 5, 1000, 0, 1, {30, 10}, {5, 16.25f}},
        {"anchor 1 newer than last", {30, 10}, {2, 17}, 100, 5, 1000, 0, 0, {30, 10}, {5, 16.25f}},
        {"anchor 0 older than first", {30, 10}, {20, 12.5f}, 25, 5, 1000, 0, 0, {25, 11.25f}, {20, 12.5f}},
        {"always, onto the other day", {30, 10}, {20, 12.5f}, 100, 65, 1000, 0, 1, {30, 10}, {65, 1.25f}},
        {"clamped at the upper bound", {30, 10}, {20, 12.5f}, 100, 5, 16, 0, 1, {30, 10}, {6, 16}},
        // k = -0.25, L(j) = 5 + 0.25 j.
        {"clamped at the lower bound", {30, 12.5f}, {20, 10}, 100, 5, 1000, 7, 1, {30, 12.5f}, {8, 7}},
        {"both clamped", {30, 12.5f}, {20, 10}, 100, 5, 1000, 13, 1, {32, 13}, {32, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RTTrendLine line;
        const Anchor in[2] = {c.from, c.to};
        for (int i = 0; i < 2; ++i) {
            line.Date(i) = place(in[i].index).day;
            line.Time(i) = place(in[i].index).time;
            line.Price(i) = in[i].price;
        }
        FitRTTrendLine(&line, c.first, c.last, &chart_, c.upper, c.lower, c.always);
        const Anchor out[2] = {c.fitted0, c.fitted1};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(line.Date(i), place(out[i].index).day) << i;
            EXPECT_EQ(line.Time(i), place(out[i].index).time) << i;
            EXPECT_FLOAT_EQ(line.Price(i), out[i].price) << i;
        }
    }

    // Coincident anchors on the first day's newest bar: anchor 1 takes the
    // time of the next newer bar, the second day's first, and keeps its day.
    RTTrendLine point;
    for (int i = 0; i < 2; ++i) {
        point.Date(i) = place(kFirstDayBars).day;
        point.Time(i) = place(kFirstDayBars).time;
        point.Price(i) = 10;
    }
    FitRTTrendLine(&point, 100, 5, &chart_, 1000, 0, 0);
    EXPECT_EQ(point.Date(1), place(kFirstDayBars).day);
    EXPECT_EQ(point.Time(1), place(kFirstDayBars - 1).time);
    EXPECT_EQ(point.Price(1), 10);

    // Both anchors in one bar: a vertical line, which `always` sends to the bound its price leans to.
    for (const auto& [p1, bound] : {std::pair{11.0f, 1000.0f}, std::pair{9.0f, 0.0f}}) {
        RTTrendLine vertical;
        vertical.Date(0) = vertical.Date(1) = place(20).day;
        vertical.Time(0) = place(20).time;
        vertical.Time(1) = place(20).time + 30;
        vertical.Price(0) = 10;
        vertical.Price(1) = p1;
        FitRTTrendLine(&vertical, 100, 5, &chart_, 1000, 0, 1);
        EXPECT_EQ(vertical.Price(1), bound);
        EXPECT_EQ(vertical.Time(1), place(20).time + 30);
    }
}

}  // namespace
}  // namespace lltest
