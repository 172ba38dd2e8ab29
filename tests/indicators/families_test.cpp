// The indicator families' values over ticker files against the references of
// familyoracles.h: a stock with holidays and days without volume and a
// future with open interest, read block by block from the first block on
// (the continuing indicators then chain from the first bar) and from the
// last block back (each block from its own warm-up); the totals' blocks join
// without a step whichever is computed first; weekly warm-ups.
#include "indicators/storage.h"
#include "tests/indicators/familyoracles.h"
#include "tests/indicators/indicatorhome.h"
#include "tests/indicators/valuecases.h"

#include <cmath>

namespace lltest {
namespace {

// Blocks are 240 bars, so 800 gives starts at 0, 240, 480 and 720, the last block holding only 80
// bars.
constexpr int kBars = 800;

class FamilyValueTest : public IndicatorHome {
protected:
    const short first = Bday(4, 1, 2010);  // a Monday

    void SetUp() override {
        std::vector<Bar> bars = RandomBars(kBars, 23);
        // Runs from 5000 to 5899 and first wraps at bar 25 (925 % 900 = 25). It is set before the
        // holidays are punched in, because those replace the whole bar.
        for (int i = 0; i < kBars; ++i) bars[i].openInterest = 5000 + (i * 37) % 900;
        // Bars 0 and 1 delay the seeding bar, and 240 and 241 leave block 1 without data at its
        // start, so its first data bar is 242. The join test below relies on 239 and 242 being
        // neighbouring data bars.
        for (int i : {0, 1, 100, 240, 241, 481, 700}) bars[i] = kNoBar;
        // Bars 50 and 51 are adjacent so that one bar without volume also follows another; 300 and
        // 600 stand alone.
        for (int i : {50, 51, 300, 600}) bars[i].volume = 0;
        bars[400].close = bars[399].close;  // unchanged closes
        // Copies the close just written to bar 400, so 399, 400 and 401 share one close and two
        // unchanged steps follow each other.
        bars[401].close = bars[400].close;
        db.Bars("VAR", ctStock, first, bars);
        db.Bars("FUT", ctFutures, first, bars);
        records = db.Prices("VAR", first, static_cast<short>(first + kBars - 1));
    }

    // Reads the case over the ticker block by block, forward or last block first.
    int Wrong(const char* symbol, const Case& c, bool forward) {
        TickerPtr t = Open(symbol);
        // A library per call keeps the constants and the read order of one case from reaching the
        // next.
        IndicatorLibrary library;
        library.SetTicker(t.get());
        Indicator* indicator = library.GetIndicator(c.classId);
        EXPECT_NE(indicator, nullptr);
        // EXPECT_NE does not leave the function, so this avoids the null pointer and still fails
        // the caller's comparison with 0.
        if (!indicator) return 1;
        ApplyConstants(indicator, c.constants);
        // The direction doubles as the oracle's chain flag: forward expects one recurrence from
        // the first bar, backward expects each block to start from its own warm-up.
        const Values expected =
            c.oracle(db.Prices(symbol, first, static_cast<short>(first + kBars - 1)), first, forward);
        std::vector<std::pair<int, At>> reads;
        // Forward visits 0, 240, 480, 720; backward starts at 799 / 240 * 240 = 720 and ends once
        // block falls below 0. Bars inside a block ascend either way, and min cuts the last block
        // at 800.
        for (int block = forward ? 0 : (kBars - 1) / 240 * 240; block >= 0 && block < kBars;
             block += forward ? 240 : -240)
            for (int i = block; i < std::min(block + 240, kBars); ++i)
                reads.push_back({i, At{static_cast<short>(first + i)}});
        return CountWrong(c, indicator, expected, reads);
    }

    std::vector<tagPriceData> records;
};

// Each case pairs an indicator and its constants with a reference using the same periods. An empty
// constant list leaves the defaults in force, so those references spell out the default period,
// such as 14 for ADX/R.
std::vector<Case> FamilyCases() {
    // Captures by value because the returned function outlives this call's parameters.
    auto volumes = [](bool oi, int period) {
        return [=](const std::vector<tagPriceData>& r, short, bool chain) {
            return QuantityAverages(r, oi, period, 0.095f, chain);
        };
    };
    return {
        {"Volume",
         31,
         {},
         [](Indicator* i, At at) {
             // At period 21 the reference makes the user's average the fixed 0.095 one, so both
             // values must agree.
             return std::vector<float>{Value2Of(i, at), EROf(i, at)};
         },
         volumes(false, 21)},
        {"Volume at 20",
         31,
         {20},
         [](Indicator* i, At at) {
             // At 20 the two averages part, which shows whether each reads its own smoothing.
             return std::vector<float>{Value2Of(i, at), EROf(i, at)};
         },
         volumes(false, 20)},
        {"SVMA",
         44,
         {},
         Value1,
         [](const std::vector<tagPriceData>& r, short, bool chain) { return Svma(r, 19, chain); },
         1e-5},
        {"ADX/R", 7, {}, Values12, [](const std::vector<tagPriceData>& r, short, bool) { return Adx(r, 14); }, 1e-4},
        {"ADX/R at 55",
         7,
         {55},
         Values12,
         [](const std::vector<tagPriceData>& r, short, bool) { return Adx(r, 55); },
         1e-4},
        {"CCI", 57, {}, Value1, [](const std::vector<tagPriceData>& r, short, bool) { return Cci(r, 90); }, 1e-2},
        {"CCI at 5", 57, {5}, Value1, [](const std::vector<tagPriceData>& r, short, bool) { return Cci(r, 5); }, 1e-2},
        {"MF RSI",
         17,
         {},
         ValueAndER,
         [](const std::vector<tagPriceData>& r, short, bool) { return MfRsi(r, 10, 10); },
         1e-4},
        {"MF RSI at 3",
         17,
         {3},
         ValueAndER,
         [](const std::vector<tagPriceData>& r, short, bool) { return MfRsi(r, 3, 10); },
         1e-4},
        {"OBV Pct",
         21,
         {},
         Value1,
         [](const std::vector<tagPriceData>& r, short, bool) { return ObvPct(r, 21); },
         1e-4},
        {"VA Pct at 60",
         30,
         {60},
         ValueAndER,
         [](const std::vector<tagPriceData>& r, short, bool) { return VaPct(r, 60); },
         1e-4},
        {"VA Pct at 1",
         30,
         {1},
         ValueAndER,
         [](const std::vector<tagPriceData>& r, short, bool) { return VaPct(r, 1); },
         1e-4},
    };
}

// Only the volume and SVMA references use the chain flag; the others ignore it, so their
// indicators must give the same values in both directions.
TEST_F(FamilyValueTest, ValuesMatchTheReferencesReadForwardAndLastBlockFirst) {
    for (const Case& c : FamilyCases())
        for (bool forward : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (forward ? ", read forward" : ", last block first"));
            EXPECT_EQ(Wrong("VAR", c, forward), 0);
        }
}

TEST_F(FamilyValueTest, OpenInterestAveragesTheRecordsOpenInterest) {
    const Case c{"OpenInt",
                 46,
                 {7},
                 [](Indicator* i, At at) {
                     return std::vector<float>{Value2Of(i, at), EROf(i, at)};
                 },
                 [](const std::vector<tagPriceData>& r, short, bool chain) {
                     return QuantityAverages(r, true, 7, 0.095f, chain);
                 }};
    EXPECT_EQ(Wrong("FUT", c, true), 0);
    EXPECT_EQ(Wrong("FUT", c, false), 0);
    TickerPtr t = Open("FUT");
    IndicatorLibrary library;
    library.SetTicker(t.get());
    // Value 1 is the raw open interest, not an average: bar 5 holds 5000 + 185 = 5185, still below
    // the wrap at 900.
    EXPECT_EQ(library.GetIndicator(46)->GetUserValue1(static_cast<short>(first + 5)), 5000 + 5 * 37);
}

// The totals read forward are one recurrence from the first bar.
TEST_F(FamilyValueTest, TotalsReadForwardChainFromTheFirstBar) {
    // The expected series are built once from the VAR records, with seeds 1000, 1000 and 0, so the
    // case's oracle below ignores its arguments.
    const struct {
        const char* what;
        int classId;
        Values expected;
    } totals[] = {
        {"OBV", 20, Total(records, 1000, ObvStep)},
        {"AcmDis", 52, Total(records, 1000, AccDisStep)},
        {"MnyFlow", 16, Total(records, 0, MnyFlowStep)},
    };
    for (const auto& total : totals) {
        const Case c{total.what,
                     total.classId,
                     {},
                     Value1,
                     [&](const std::vector<tagPriceData>&, short, bool) { return total.expected; },
                     1e-5};
        SCOPED_TRACE(total.what);
        // Forward only: these references run from the first bar and have no per-block start to
        // compare a backward read with.
        EXPECT_EQ(Wrong("VAR", c, true), 0);
    }
    for (bool positive : {true, false}) {
        const Case c{positive ? "P-Vol" : "N-Vol",
                     positive ? 23 : 24,
                     {},
                     Values12,
                     [=](const std::vector<tagPriceData>& r, short, bool) { return VolumeIndex(r, positive, 21); },
                     1e-5};
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Wrong("VAR", c, true), 0);
    }
}

// Block 1 first, then block 0 (derived backwards from it): the step from
// block 0's last bar to block 1's first is that bar's contribution.
TEST_F(FamilyValueTest, ATotalComputedForALaterBlockFirstJoinsTheEarlierOneWithoutAStep) {
    const short last0 = static_cast<short>(first + 239), first1 = static_cast<short>(first + 242);
    // The contribution is measured against bar 239, the previous data bar, across the two days
    // without data.
    const tagPriceData& b = records[242];
    const tagPriceData& p = records[239];
    const struct {
        int classId;
        float step;
    } totals[] = {{20, ObvStep(b, p)}, {52, AccDisStep(b, p)}, {16, MnyFlowStep(b, p)}};
    TickerPtr t = Open("VAR");
    for (const auto& total : totals) {
        IndicatorLibrary library;
        library.SetTicker(t.get());
        Indicator* indicator = library.GetIndicator(total.classId);
        // This read must come first: it makes block 1 the first one computed. Swapping the two
        // reads would test ordinary forward chaining instead.
        const float later = indicator->GetUserValue1(first1);
        const float earlier = indicator->GetUserValue1(last0);
        // A day without a computed value reads 0, which could otherwise pass for a real total.
        EXPECT_NE(earlier, 0) << total.classId;
        // The tolerance grows with the total, since subtracting two large floats loses digits: a
        // total of 5000 allows 5, and one below 1 allows 0.001.
        EXPECT_NEAR(later - earlier, total.step, 1e-3 * std::max(1.0f, std::fabs(later))) << total.classId;
    }
    for (int classId : {23, 24}) {
        IndicatorLibrary library;
        library.SetTicker(t.get());
        Indicator* index = library.GetIndicator(classId);
        const float later = index->GetUserValue1(first1);
        // Only differences are compared, because an index step is the percentage change of the
        // close and does not depend on the level reached. The chained series carries its value
        // over 240 and 241, so 242 less 239 is a single step.
        const Values chained = VolumeIndex(records, classId == 23, 21);
        // The index joins: its step is the chained series' step.
        EXPECT_NEAR(later - index->GetUserValue1(last0), chained.v1[242] - chained.v1[239], 1e-3) << classId;
    }
}

// Weekly bars step five business days; the second block of 240 weeks warms
// up over the 200 weeks (1,000 business days) before it.
TEST_F(FamilyValueTest, WeeklyWarmUpsSpanAThousandBusinessDays) {
    // 1500 daily bars make about 300 weeks, enough to reach past the first block of 240.
    db.Bars("LONG", ctStock, first, RandomBars(1500, 29));
    TickerPtr t = Open("LONG", true);
    std::vector<tagPriceData> weeks;
    for (int d = t->GetFirstData(); d <= t->GetLastData(); d += 5)
        weeks.push_back(t->GetPriceArray()[static_cast<short>(d)]);
    // Without a second block no warm-up over earlier weeks would be tested, so the test stops
    // here.
    ASSERT_GT(weeks.size(), 240u);
    IndicatorLibrary library;
    library.SetTicker(t.get());
    const Case c{"weekly ADX/R",
                 7,
                 {},
                 Values12,
                 [](const std::vector<tagPriceData>& r, short, bool) { return Adx(r, 14); },
                 1e-4};
    const Values expected = c.oracle(weeks, first, false);
    // Week k is read at the first data day plus 5k, so the second block begins 1,200 business days
    // in, matching the step used to collect the weeks.
    std::vector<std::pair<int, At>> reads;
    for (size_t k = 0; k < weeks.size(); ++k)
        reads.push_back({static_cast<int>(k), At{static_cast<short>(t->GetFirstData() + 5 * k)}});
    EXPECT_EQ(CountWrong(c, library.GetIndicator(7), expected, reads), 0);
}

}  // namespace
}  // namespace lltest
