// The expert rating: rule weights and their combination, the stock rules as
// slots over chosen inputs, the extreme scan, "Mkt Stat" against a plain
// oracle of its machine, and ratings of ticker files.
#include "indicators/expert.h"
#include "indicators/internal/marketstate.h"
#include "indicators/internal/stockrules.h"
#include "indicators/ruleweights.h"
#include "market/market.h"
#include "tests/indicators/indicatorhome.h"

#include <cmath>
#include <cstring>

namespace lltest {
namespace {

// Tests the rating from its parts upwards: weights are split and combined, hand-made bars go
// through the stock rules and the extreme scan, and the state machine is run from a table. The
// fixture tests then write ticker files and ask IndicatorLibrary for statuses and ratings. Their
// expected values reuse the parts, StatusOracle calling ll::MarketState and the flat stock calling
// CombineRuleWeights, so they mean little unless the table tests pass. A weight packs two
// percentages as up * 100 + down: 4518 is 45 up and 18 down.
TEST(RuleWeights, SplitDecodesUpDownAndNeutral) {
    struct Row {
        int weight;
        float up, down;
    } rows[] = {{4518, 0.45f, 0.18f}, {390, 0.03f, 0.90f}, {9003, 0.90f, 0.03f}, {0, 0, 0}, {293, 0.02f, 0.93f}};
    for (const Row& r : rows) {
        float up, down, neutral;
        SplitRuleWeight(r.weight, &up, &down, &neutral);
        EXPECT_FLOAT_EQ(up, r.up) << r.weight;
        EXPECT_FLOAT_EQ(down, r.down) << r.weight;
        // Compared exactly, so the order of the two subtractions matters: down goes first.
        EXPECT_EQ(neutral, 1.0f - down - up) << r.weight;
    }
}

TEST(RuleWeights, NoWeightLeavesTheStartAndOneWeightAppliesOnce) {
    int none[15] = {};
    float up, down;
    CombineRuleWeights(none, 15, &up, &down);
    EXPECT_EQ(up, 0.33f);
    EXPECT_EQ(down, 0.33f);

    int status1[15] = {4518};
    CombineRuleWeights(status1, 15, &up, &down);
    // The start is 0.33 up, 0.34 neutral and 0.33 down, and 4518 leaves 37 % neutral. The sum is
    // 0.0594 + 0.1258 + 0.1485 = 0.3337, which gives about 0.445 up and 0.178 down.
    const float x = 0.33f * 0.18f + 0.34f * 0.37f + 0.33f * 0.45f;
    EXPECT_FLOAT_EQ(up, 0.33f * 0.45f / x);
    EXPECT_FLOAT_EQ(down, 0.33f / x * 0.18f);
}

// The combination is applied weakest first whatever the slot order; equal
// strengths go in reverse slot order (each before those taken already).
TEST(RuleWeights, SlotsApplyByAscendingStrengthLaterEqualOnesFirst) {
    // Applies the weights in exactly the order listed, without sorting. A weight's strength is the
    // larger of its two percentages: 4720 has 47 and 9003 has 90, so 4720 goes first, and the 0
    // slot between them is passed over.
    auto apply = [](std::initializer_list<int> order) {
        float u = 0.33f, n = 0.34f, d = 0.33f;
        for (int w : order) ApplyRuleWeight(w, &u, &n, &d);
        return std::pair{u, d};
    };
    struct Row {
        std::vector<int> slots;
        std::pair<float, float> expected;
    } rows[] = {
        {{9003, 0, 4720}, apply({4720, 9003})},
        {{4720, 9003}, apply({4720, 9003})},
        // 7015 and 1570 are both 70 strong: the later slot goes first.
        {{7015, 1570}, apply({1570, 7015})},
        {{1570, 7015, 2047}, apply({2047, 7015, 1570})},
    };
    for (const Row& r : rows) {
        float up, down;
        CombineRuleWeights(r.slots.data(), static_cast<int>(r.slots.size()), &up, &down);
        // Exact equality is wanted here, because another order of application may differ in no
        // more than the last bits of the floats.
        EXPECT_EQ(up, r.expected.first);
        EXPECT_EQ(down, r.expected.second);
    }
}

// Inputs that fire nothing: equal closes, flat indicators, no flags, no status.
ll::StockBars<float> Quiet() {
    // Index 0 is the rating bar and higher indexes are older. The braces zero what is not set
    // below, among it status, flags, vaPct and phase. The averages stay at 20, clear of the close
    // at 10, so nothing crosses.
    ll::StockBars<float> in{};
    for (int k = 0; k < 4; ++k) in.close[k] = in.high[k] = in.low[k] = 10;
    in.volume = 1000;
    for (float& v : in.volumeEr) v = 1000;
    for (float& m : in.mfRsi) m = 50;
    for (float& s : in.stoch) s = 50;
    in.itEsa[0] = in.itEsa[1] = in.ltEsa[0] = in.ltEsa[1] = in.stEsa[0] = in.stEsa[1] = 20;
    return in;
}

std::vector<int> Fired(const ll::StockBars<float>& in, int* slots = nullptr) {
    int own[ll::kStockSlots];
    unsigned char list[ll::kStockSlots + 1];
    // The filler makes the check for the closing 0 below meaningful: a list left unterminated
    // would show 0xEE there. The array has one byte more than there are slots, so the 0 still fits
    // when every slot fires.
    std::memset(list, 0xEE, sizeof list);
    const int n = ll::StockRuleSlots(in, slots ? slots : own, list);
    EXPECT_EQ(list[n], 0);
    return std::vector<int>(list, list + n);
}

// Each row alters Quiet() just enough for the rules named, and the whole list is compared, so an
// extra rule fails the row as surely as a lacking one. The flag bits are those of ExtremeScan,
// tested further down.
TEST(StockRules, EachSlotFiresItsFirstHoldingRule) {
    using Change = void (*)(ll::StockBars<float>&);
    struct Row {
        const char* what;
        Change change;
        std::vector<int> rules;
    } rows[] = {
        {"nothing", [](ll::StockBars<float>&) {}, {}},
        {"status 3", [](ll::StockBars<float>& in) { in.status = 3; }, {3}},
        {"status 7 is none", [](ll::StockBars<float>& in) { in.status = 7; }, {}},
        {"IT ESA up through the close",
         [](ll::StockBars<float>& in) {
             // The older average, 10.5, is above the close of 10 and the newest equals it, so
             // touching the close on the rating bar already completes the crossing. The next row
             // shows the same from below, with 9.5.
             in.itEsa[0] = 10;
             in.itEsa[1] = 10.5f;
         },
         {7}},
        {"IT ESA down through the close",
         [](ll::StockBars<float>& in) {
             in.itEsa[0] = 10;
             in.itEsa[1] = 9.5f;
         },
         {8}},
        {"LT and ST ESA",
         [](ll::StockBars<float>& in) {
             in.ltEsa[0] = 9;
             in.ltEsa[1] = 11;
             in.stEsa[0] = 11;
             in.stEsa[1] = 9;
         },
         {9, 12}},
        {"flat closes, rising volume",
         [](ll::StockBars<float>& in) {
             for (int k = 0; k < 4; ++k) in.volumeEr[k] = 100.0f - k;
         },
         {14}},
        {"rising closes, rising volume",
         [](ll::StockBars<float>& in) {
             // The closes run 7, 8, 9, 10 from old to new, which turns rule 14 into 13. Volume
             // 1000 is now ten times its average, but without an extreme flag the heavy volume
             // rules stay silent.
             for (int k = 0; k < 4; ++k) in.volumeEr[k] = 100.0f - k, in.close[k] = 10.0f - k;
         },
         {13}},
        {"stochastic up through 20, phase rising",
         [](ll::StockBars<float>& in) {
             in.stoch[0] = 20;
             in.stoch[1] = 19;
             // Phase rises from 0.5 to 1 after falling from 0.6, which is enough for rule 15. The
             // earlier fall keeps out rule 29, which needs the rise to run through all three
             // values.
             in.phase[0] = 1;
             in.phase[1] = 0.5f;
             in.phase[2] = 0.6f;
         },
         {15}},
        {"gap up",
         [](ll::StockBars<float>& in) {
             in.low[0] = 10.5f;
             in.high[0] = 11;
             in.close[0] = 10.75f;
         },
         {19}},
        {"a quarter is no gap",
         [](ll::StockBars<float>& in) {
             // The previous high is 10, so the distance is exactly 0.25, a value floats hold
             // without rounding. The row above has 0.5 and fires.
             in.low[0] = 10.25f;
             in.high[0] = 11;
         },
         {}},
        {"gap down",
         [](ll::StockBars<float>& in) {
             in.high[0] = 9.5f;
             in.low[0] = 9;
         },
         {20}},
        {"lowest close, OBV not lowest", [](ll::StockBars<float>& in) { in.flags = 0x01; }, {17}},
        {"highest close, VA Pct negative",
         [](ll::StockBars<float>& in) {
             // 0x22 is the highest close (0x02) together with the highest OBV (0x20). With OBV
             // agreeing, the sign of VA Pct is left to decide.
             in.flags = 0x22;
             in.vaPct = -1;
         },
         {22}},
        {"VA Pct -0.0 is not negative",
         [](ll::StockBars<float>& in) {
             in.flags = 0x22;
             // Negative zero does not compare below 0; a test of the sign bit would fire here.
             in.vaPct = -0.0f;
         },
         {}},
        {"highest close, Phase negative",
         [](ll::StockBars<float>& in) {
             in.flags = 0x22;
             // Three equal values keep the rising and falling phase rules, 29 and 30, out of this
             // row.
             in.phase[0] = -1;
             in.phase[1] = -1;
             in.phase[2] = -1;
         },
         {24}},
        {"lowest low, OBV not lowest", [](ll::StockBars<float>& in) { in.flags = 0x04 | 0x08 | 0x40; }, {25}},
        {"highest high on heavy volume",
         [](ll::StockBars<float>& in) {
             // Highest high (0x08) with the highest OBV of 125 bars (0x40): the two agree, so
             // neither rule 26 nor 27 fires and only volume counts. 2001 is just over twice the
             // average of 1000.
             in.flags = 0x08 | 0x40;
             in.volume = 2001;
         },
         {36}},
        {"twice the average is not heavy",
         [](ll::StockBars<float>& in) {
             in.flags = 0x08 | 0x40;
             in.volume = 2000;
         },
         {}},
        {"lowest low on heavy volume",
         [](ll::StockBars<float>& in) {
             // The mirror case: lowest low (0x04) with the lowest OBV of 125 bars (0x80), so that
             // only the volume rule is left to fire.
             in.flags = 0x04 | 0x80;
             in.volume = 5000;
         },
         {37}},
        {"OBV highest, high not highest", [](ll::StockBars<float>& in) { in.flags = 0x40; }, {27}},
        {"phase falling",
         [](ll::StockBars<float>& in) {
             in.phase[0] = 1;
             in.phase[1] = 2;
             in.phase[2] = 3;
         },
         {30}},
        {"MF RSI up through 20",
         [](ll::StockBars<float>& in) {
             in.mfRsi[0] = 21;
             in.mfRsi[1] = 19;
         },
         {33}},
        {"MF RSI down through 80",
         [](ll::StockBars<float>& in) {
             in.mfRsi[0] = 79;
             in.mfRsi[1] = 81;
         },
         {34}},
    };
    for (const Row& r : rows) {
        ll::StockBars<float> in = Quiet();
        r.change(in);
        EXPECT_EQ(Fired(in), r.rules) << r.what;
    }
}

TEST(StockRules, AMoneyFlowPeakWeighsInDoublePrecision) {
    ll::StockBars<float> in = Quiet();
    // Read from old to new, the values climb from 70.5 through 75 to 80 and fall back to 78 and
    // 77, so the peak is M2, two bars before the rating bar.
    const float m[5] = {77, 78, 80, 75, 70.5f};  // M0..M4
    std::copy(m, m + 5, in.mfRsi);
    int slots[ll::kStockSlots];
    EXPECT_EQ(Fired(in, slots), std::vector<int>{31});
    // The peak's distance from 50 is 30, and the weight reads 2 % up and 93 % down. Index 14 is
    // the last of the fifteen slots, the one that rules 33 and 34 also use.
    EXPECT_EQ(slots[14], 293);
    // The trough's mirror: x = 30 again, up 93 %.
    const float t[5] = {23, 22, 20, 25, 29.5f};
    std::copy(t, t + 5, in.mfRsi);
    EXPECT_EQ(Fired(in, slots), std::vector<int>{32});
    EXPECT_EQ(slots[14], 9302);
    // The packed result reads 7 % up and 77 % down, so true asks for a peak's weight.
    EXPECT_EQ(ll::MfRsiTurnWeight(72, true), 777);  // x = 22, w = 0.77
}

TEST(StockRules, AllFifteenSlotsFilled) {
    ll::StockBars<float> in = Quiet();
    in.status = 1;
    in.itEsa[0] = in.ltEsa[0] = in.stEsa[0] = 10;
    in.itEsa[1] = in.ltEsa[1] = in.stEsa[1] = 12;
    for (int k = 0; k < 4; ++k) in.volumeEr[k] = 100.0f - k;
    in.stoch[0] = 25;
    in.stoch[1] = 15;
    in.phase[0] = 3;
    in.phase[1] = 2;
    in.phase[2] = 1;
    in.low[0] = 11;
    in.high[0] = 12;
    in.close[0] = 11;
    in.close[1] = in.close[2] = in.close[3] = 11;  // keeps slot 4 on rule 14
    // 0x01 alone feeds three slots: rule 17 as OBV is not lowest, 21 with VA Pct above zero and 23
    // with Phase above zero. 0x08 without 0x40 gives 26, and 0x80 without 0x04 gives 28.
    in.flags = 0x01 | 0x08 | 0x80;                 // lowest close, highest high, lowest OBV of 125 bars
    in.vaPct = 1;
    // Heavy in this test, as the newest volume average is 100; with the highest high it fires rule
    // 36.
    in.volume = 1000;
    in.mfRsi[0] = 25;
    in.mfRsi[1] = 15;
    const std::vector<int> rules = Fired(in);
    EXPECT_EQ(rules, (std::vector<int>{1, 7, 9, 11, 14, 15, 17, 19, 21, 23, 26, 36, 28, 29, 33}));
}

// The rows show the bits: 0x01 and 0x02 are lowest and highest close, 0x04 lowest low, 0x08
// highest high, 0x10 and 0x20 lowest and highest OBV of the short span, 0x80 and 0x40 the same
// over 125 bars. A tie counts as an extreme, so equal bars keep all eight.
TEST(ExtremeScan, FlagsOfTheRatingBar) {
    struct Row {
        const char* what;
        std::vector<std::array<float, 4>> older;  // close, high, low, OBV of the bars before
        int flags;
    } rows[] = {
        {"alone", {}, 0xFF},
        {"all equal", {{10, 11, 9, 5}}, 0xFF},
        {"a higher bar before", {{12, 13, 8, 6}}, 0x01 | 0x10 | 0x80},
        {"a lower bar before", {{8, 9, 10, 4}}, 0x02 | 0x04 | 0x08 | 0x20 | 0x40},
    };
    for (const Row& r : rows) {
        ll::ExtremeScan<float> scan(10, 11, 9, 5);
        // The rating bar goes to the constructor and is then fed as the first bar; older bars
        // follow, newest first.
        EXPECT_TRUE(scan.Feed(10, 11, 9, 5));
        for (const auto& b : r.older) scan.Feed(b[0], b[1], b[2], b[3]);
        EXPECT_EQ(scan.Flags(), r.flags) << r.what;
    }
    // Past 21 bars closes no longer count, OBV's 125-bar flags still do.
    ll::ExtremeScan<float> late(10, 11, 9, 5);
    for (int i = 0; i < 21; ++i) late.Feed(10, 11, 9, 5);
    // This is bar 22. Its close of 20 would have cleared 0x02 inside the short span, while its OBV
    // of 6 still beats 5 and clears 0x40 but not 0x20.
    late.Feed(20, 11, 9, 6);
    EXPECT_EQ(late.Flags(), 0xFF & ~0x40);
    // The scan ends at the 125th bar.
    ll::ExtremeScan<float> full(10, 11, 9, 5);
    // Feed answers false on the last bar it wants, so the count starts at 1 to include that call:
    // 124 true answers and one false.
    int taken = 1;
    while (full.Feed(10, 11, 9, 5)) ++taken;
    EXPECT_EQ(taken, 125);
}

// The state follows from m and a, then the previous state may correct it: m = 10 with a = 5 gives
// 2 after 1, 6 after 4 and 1 after 6. At m = 0, a = 0 gives 4 and a = 1 gives 1.
TEST(MarketState, TheMachineAndItsCorrections) {
    struct Row {
        int m, a, previous, state;
    } rows[] = {
        {-10, -11, 1, 4}, {-10, -5, 1, 4}, {-10, -5, 6, 5}, {-10, 5, 1, 2},  {-10, 5, 4, 6}, {-10, 5, 3, 1},
        {-10, 10, 1, 1},  {10, 11, 4, 1},  {10, 5, 1, 2},   {10, 5, 4, 6},   {10, 5, 6, 1},  {10, -2, 1, 2},
        {10, -3, 1, 3},   {10, -3, 5, 5},  {10, -3, 6, 4},  {10, -10, 1, 4}, {0, 0, 1, 4},   {0, 1, 1, 1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ll::MarketState(r.m, r.a, r.previous), r.state) << r.m << " " << r.a << " " << r.previous;
}

// The statuses of every data day, from the first one on, as the machine gives them.
std::vector<int> StatusOracle(const std::vector<tagPriceData>& records, bool market) {
    // Days without data keep this 0, and a series with no data at all returns nothing but zeros.
    std::vector<int> out(records.size(), 0);
    size_t i = 0;
    while (i < records.size() && records[i].weekday == 7) ++i;
    if (i == records.size()) return out;
    float e = records[i].close;
    int mPrev = 0, aPrev = 0, sPrev = 1;
    for (; i < records.size(); ++i) {
        // Skipping leaves e, m, a and the state alone, so the next data day continues from the
        // last one.
        if (records[i].weekday == 7) continue;
        const float e1 = 0.9275f * e + 0.0725f * records[i].close;
        // The average's relative change in units of 0.01 %, cut towards zero. From e = 100 a close
        // of 110 gives e1 = 100.725 and m = 71. An average of 0 cannot be divided by and counts as
        // no change.
        const int m = e1 == 0 ? 0 : static_cast<int>((e1 - e) / e1 * 10000);
        int a = m - mPrev;
        // A stock uses the plain change of m; a market smooths it and scales it by the average.
        // With aPrev = 14, m up by 5 and e1 = 1000 this is 12.6 + 5, cut to 17.
        if (market)
            a = e1 == 0 ? static_cast<int>(0.9f * aPrev)
                        : static_cast<int>(0.9f * aPrev + 0.1f * 10000 * (m - mPrev) / e1);
        int s = ll::MarketState(m, a, sPrev);
        out[i] = s;
        e = e1, mPrev = m, aPrev = a, sPrev = s;
    }
    return out;
}

class ExpertRatingTest : public IndicatorHome {
protected:
    const short first = Bday(4, 1, 2010);
    static constexpr int kBars = 190;  // under the warm-up: every block starts at the first data

    void ExpectStatuses(const char* symbol, bool market) {
        const std::vector<tagPriceData> records = db.Prices(symbol, first, static_cast<short>(first + kBars - 1));
        const std::vector<int> expected = StatusOracle(records, market);
        TickerPtr t = Open(symbol);
        IndicatorLibrary library;
        library.SetTicker(t.get());
        MarketStatusIndicator* status = library.GetMarketStatus();
        ASSERT_NE(status, nullptr);
        int wrong = 0;
        // Days are asked for from the last back to the first, so the first answer cannot lean on
        // earlier queries. Mismatches are counted to give one message per symbol.
        for (int i = kBars - 1; i >= 0; --i)
            wrong += status->GetUserValue1(static_cast<short>(first + i)) != static_cast<float>(expected[i]);
        EXPECT_EQ(wrong, 0) << symbol;
    }
};

TEST_F(ExpertRatingTest, MarketStatusFollowsItsMachine) {
    std::vector<Bar> bars = RandomBars(kBars, 41);
    // Gaps at the very start, two days long and one day long: the first tests where the average is
    // seeded, the others that the state carries over.
    for (int i : {0, 1, 60, 61, 150}) bars[i] = kNoBar;
    db.Bars("STK", ctStock, first, bars);
    ExpectStatuses("STK", false);

    // A market whose index closes at 0 for its first days: no smoothed close.
    std::vector<Bar> index = RandomBars(kBars, 42);
    // While the average is 0, m and a stay 0 and the status is 4. On the first close above 0 the
    // whole average is new, so m jumps to 10000.
    for (int i = 0; i < 5; ++i) index[i] = {0, 0, 0, 0, 1000};
    db.Bars("SPX", ctIndex, first, index);
    Market* m = new Market("NYSE", "SPX", "NYSEDL", "NYSECMP", 1);
    ASSERT_FALSE(m->isBad());
    m->SetFirstData(first);
    for (int i = 0; i < kBars; ++i) {
        tagMarketData& r = m->GetMarketArray()[static_cast<short>(first + i)];
        r.advances = static_cast<int16_t>(500 + i);
        r.declines = 400;
        r.totalVolume = 100000 + i;
    }
    m->SetLastData(static_cast<short>(first + kBars - 1));
    // The writer is destroyed before ExpectStatuses opens the same symbol for reading.
    delete m;
    ExpectStatuses("NYSE", true);
}

TEST_F(ExpertRatingTest, AFlatStockIsRatedByItsStatusAndItsLowestClose) {
    db.Closes("FLAT", first, std::vector<float>(300, 10));
    TickerPtr t = Open("FLAT");
    IndicatorLibrary library;
    library.SetTicker(t.get());
    const short day = static_cast<short>(first + 299);
    EXPECT_EQ(library.GetMarketStatus()->GetUserValue1(day), 4);  // m = 0, A = 0
    float up, down;
    char* rules = nullptr;
    // Status 4, and rule 23: the close is the lowest of 21 bars (and the
    // highest) while "Phase" stays above zero.
    ASSERT_EQ(library.Expert_Rating(day, &up, &down, &rules), 2);
    EXPECT_EQ(std::string(rules), "\x04\x17");
    // Status 4 weighs 1750 in slot 0, and rule 23 weighs 9003 in slot 9. The weaker 1750 is
    // applied first, and the result is near 0.80 up and 0.08 down.
    int slots[15] = {1750};
    slots[9] = 9003;
    float u, d;
    CombineRuleWeights(slots, 15, &u, &d);
    EXPECT_EQ(up, u);
    EXPECT_EQ(down, d);

    // "ER UP/DOWN" answers the integer rating.
    Indicator* er = library.GetIndicator(60);
    ASSERT_NE(er, nullptr);
    int iu, id;
    library.Expert_Rating(day, &iu, &id, &rules);
    EXPECT_EQ(er->GetUserValue2(day), static_cast<float>(iu));
    EXPECT_EQ(er->GetUserValue3(day), static_cast<float>(id));
    // The first value carries the stronger side, with down as a negative number and a tie going to
    // up: 80 and 8 give 80, while 8 and 80 give -80.
    EXPECT_EQ(er->GetUserValue1(day), static_cast<float>(iu >= id ? iu : -id));
    EXPECT_STREQ(er->GetValueNames()[2], "ER DOWN");
}

TEST_F(ExpertRatingTest, ATickerNoRuleSetRatesLeavesTheListAlone) {
    db.Bars("IDX", ctIndex, first, RandomBars(50, 3));
    TickerPtr t = Open("IDX");
    IndicatorLibrary library;
    library.SetTicker(t.get());
    // Precondition of the test: an index has neither attribute, so no rule set applies to it.
    ASSERT_EQ(t->GetAttributes() & (ATTR_STOCKER | ATTR_MARKETER), 0);
    // Starting from 1 shows that the call itself writes the zeros, while the marker's address
    // shows that the list pointer is not replaced.
    float up = 1, down = 1;
    char marker = 'x';
    char* rules = &marker;
    EXPECT_EQ(library.Expert_Rating(static_cast<short>(first + 40), &up, &down, &rules), 0);
    EXPECT_EQ(rules, &marker);
    EXPECT_EQ(up, 0);
    EXPECT_EQ(down, 0);
}

}  // namespace
}  // namespace lltest
