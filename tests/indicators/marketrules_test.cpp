// The market rules of the expert rating: the ADX states, each slot's rules by
// case and ADX state, the 21-bar extreme scan, and ratings of a market file.
#include "indicators/internal/marketrules.h"
#include "indicators/ruleweights.h"
#include "market/market.h"
#include "tests/indicators/indicatorhome.h"

#include <cstring>
#include <functional>

namespace lltest {
namespace {

// Zeros of both signs appear among the inputs because a zero must not count as positive: 1, 1, 1,
// 1 gives state 3, but 1, 1, 1, 0 gives state 2.
TEST(MarketRules, ClassifyAdxStateByItsTwelveRows) {
    struct Row {
        float q1, q2, q3, q4;
        int state;
    } rows[] = {
        {1, 1, 1, 1, 3},  {1, 1, 1, 0, 2},      {1, 1, -1, 1, 4},     {1, 1, -1, -1, 5},
        {1, -1, 1, 1, 3}, {1, 0, 1, -0.0f, 1},  {1, -1, 0, 1, 1},     {1, -1, -1, -1, 5},
        {0, 1, 1, 1, 2},  {-0.0f, -1, 1, 0, 1}, {-1, 1, -0.0f, 1, 1}, {-1, -1, -1, -1, 4},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ll::ClassifyAdxState(r.q1, r.q2, r.q3, r.q4), r.state) << r.q1 << r.q2 << r.q3 << r.q4;
}

// Inputs that fire nothing in any ADX state.
ll::MarketBars Quiet() {
    // The empty braces matter: rows set only the fields they need, and "AD Osc reaches zero" sets
    // adOsc[1] to -1 and relies on adOsc[0] being zero already.
    ll::MarketBars in{};
    // Closes equal to IT ESA are neither above nor below it, and level volume does not rise, so
    // slots 1, 2 and 5 stay quiet.
    for (int k = 0; k < 4; ++k) in.close[k] = in.itEsa[k] = 10, in.volume[k] = 1000;
    // Midway between the levels the rows for slots 3 and 4 cross, 15 to 25 going up and 85 to 75
    // going down.
    for (float& s : in.stoch) s = 50;
    in.adxr[0] = in.adxr[1] = 30;
    // Both values lie above 25, so there is no upward crossing for slot 16. Index 0 is the newest
    // bar here and in the other arrays.
    in.mfRsi[0] = in.mfRsi[1] = 50;
    // Read from oldest to newest this is 1, 2, 3, a plain rise. Slot 21 would fire on a trough
    // such as 2, 1, 2 or on three equal values.
    in.hiLo[0] = 3, in.hiLo[1] = 2, in.hiLo[2] = 1;
    return in;
}

// Runs the rules and returns the codes that fired. A caller that also wants the value stored for
// each slot passes its own array of kMarketSlots ints; otherwise a local one is used and dropped.
std::vector<int> Fired(const ll::MarketBars& in, int* slots = nullptr) {
    int own[ll::kMarketSlots];
    unsigned char list[ll::kMarketSlots + 1];
    // Filling with a nonzero byte first makes the check of list[n] meaningful: a zero there can
    // only have been written by MarketRuleSlots. The extra element leaves room for that terminator
    // when every slot fires.
    std::memset(list, 0xEE, sizeof list);
    const int n = ll::MarketRuleSlots(in, slots ? slots : own, list);
    EXPECT_EQ(list[n], 0);
    return std::vector<int>(list, list + n);
}

// Each row changes the quiet inputs and runs under all five ADX states. The whole list of fired
// codes is compared, so a row also fails when a slot other than the one it names fires.
TEST(MarketRules, EachSlotsRulesByCaseAndAdxState) {
    using Set = std::function<void(ll::MarketBars&)>;
    struct Row {
        const char* what;
        Set set;
        int rules[5];  // by S0 = 1..5; 0 = nothing fires
    } rows[] = {
        {"nothing", [](ll::MarketBars&) {}, {0, 0, 0, 0, 0}},
        {"0: state entered", [](ll::MarketBars& in) { in.s1 = 1; }, {0, 101, 102, 103, 104}},
        {"1: rising closes on rising volume",
         [](ll::MarketBars& in) {
             // Gives 4, 3, 2, 1 from newest to oldest, while the closes stay level at 10.
             for (int k = 0; k < 4; ++k) in.volume[k] = 4.0f - k;
         },
         {105, 106, 107, 108, 0}},
        {"1: falling closes on rising volume",
         [](ll::MarketBars& in) {
             // Closes become 9, 10, 11, 12 from newest to oldest, a fall. IT ESA moves with them,
             // since leaving it at 10 would put closes on both sides of it and could wake slots 2
             // or 5.
             for (int k = 0; k < 4; ++k) in.volume[k] = 4.0f - k, in.close[k] = in.itEsa[k] = 9.0f + k;
         },
         {0, 0, 0, 0, 109}},
        {"2: closes above IT ESA",
         [](ll::MarketBars& in) {
             for (float& e : in.itEsa) e = 9.6f;
         },
         {110, 111, 112, 0, 0}},
        {"2: closes below IT ESA",
         [](ll::MarketBars& in) {
             for (float& e : in.itEsa) e = 10.5f;
         },
         {0, 0, 0, 113, 114}},
        {"2 and 5: a zero IT ESA",
         [](ll::MarketBars& in) {
             for (float& e : in.itEsa) e = 9.6f;
             // With 9.6 in all four places rules 110 to 112 would fire, as in the row for closes
             // above IT ESA. One zero, even in the oldest place, must silence them although 10 is
             // above 0.
             in.itEsa[3] = 0;
         },
         {0, 0, 0, 0, 0}},
        {"3: stochastic up, phase rising",
         [](ll::MarketBars& in) { in.stoch[0] = 25, in.stoch[1] = 15, in.phase[0] = 1; },
         {115, 116, 117, 118, 119}},
        {"3: stochastic down, phase falling",
         [](ll::MarketBars& in) { in.stoch[0] = 75, in.stoch[2] = 85, in.phase[1] = 1; },
         {120, 121, 0, 0, 122}},
        {"3: stochastic up, phase falling, is no case 2",
         [](ll::MarketBars& in) { in.stoch[0] = 25, in.stoch[1] = 15, in.stoch[2] = 85, in.phase[1] = 1; },
         {0, 0, 0, 0, 0}},
        {"4: stochastic up, VA Pct slope rising",
         [](ll::MarketBars& in) { in.stoch[0] = 25, in.stoch[2] = 15, in.v10[0] = 1; },
         {123, 124, 0, 125, 126}},
        {"4: stochastic down, VA Pct slope falling",
         [](ll::MarketBars& in) { in.stoch[0] = 75, in.stoch[1] = 85, in.v10[0] = -1; },
         {0, 0, 0, 127, 128}},
        {"5: closes up through IT ESA",
         [](ll::MarketBars& in) { in.itEsa[0] = 9.9f, in.itEsa[1] = 10.1f, in.v10[0] = 1; },
         {129, 130, 131, 132, 133}},
        {"5: closes down through IT ESA",
         [](ll::MarketBars& in) { in.itEsa[0] = 10.1f, in.itEsa[1] = 9.9f, in.v10[0] = -1; },
         {134, 135, 136, 137, 138}},
        {"6: new low, AD Osc positive",
         [](ll::MarketBars& in) { in.newLow = true, in.adOsc[0] = 1; },
         {139, 0, 0, 139, 139}},
        {"6: new high, AD Osc negative",
         [](ll::MarketBars& in) { in.newHigh = true, in.adOsc[0] = -1; },
         {140, 140, 140, 0, 0}},
        {"7: highest close, Up/Down Osc. negative",
         [](ll::MarketBars& in) { in.flags = 0x02, in.udOsc[0] = -1; },
         {141, 142, 143, 0, 0}},
        {"7: lowest close, Up/Down Osc. positive",
         [](ll::MarketBars& in) { in.flags = 0x01 | 0x04 | 0x10, in.udOsc[0] = 1; },
         {0, 0, 0, 0, 0}},
        {"8: a weakening trend",
         [](ll::MarketBars& in) {
             // The trend weakens from the older bar to the newer: adxr goes from 31 to 29, while
             // phase, dirMov, vaPct and adOsc each go from 1 to 0.
             in.weak = true, in.phase[1] = 1, in.adxr[0] = 29, in.adxr[1] = 31, in.dirMov[1] = 1, in.vaPct[1] = 1,
             in.adOsc[1] = 1;
         },
         {144, 145, 0, 0, 0}},
        {"9: new low, VA Pct positive",
         [](ll::MarketBars& in) { in.newLow = true, in.vaPct[0] = 1; },
         {0, 0, 0, 146, 146}},
        {"9: new high, VA Pct negative",
         [](ll::MarketBars& in) { in.newHigh = true, in.vaPct[0] = -1; },
         {0, 147, 147, 0, 0}},
        {"10: lowest close, AD Ind not lowest",
         [](ll::MarketBars& in) { in.flags = 0x01 | 0x10; },
         {0, 0, 0, 148, 148}},
        {"10: highest close, AD Ind not highest, ADX below 28",
         [](ll::MarketBars& in) { in.flags = 0x02 | 0x20, in.adxr[0] = 27; },
         {149, 149, 149, 0, 0}},
        {"11: lowest close, AD Osc not lowest",
         [](ll::MarketBars& in) { in.flags = 0x01 | 0x04; },
         {0, 0, 0, 150, 150}},
        {"12: AD Ind up through zero",
         [](ll::MarketBars& in) { in.adInd[0] = 1, in.adInd[1] = -1, in.udOsc[0] = 1, in.adOsc[0] = 1; },
         {151, 151, 151, 0, 0}},
        {"12: AD Ind down through zero",
         [](ll::MarketBars& in) { in.adInd[0] = -1, in.adInd[1] = 1, in.udOsc[0] = -1, in.adOsc[0] = -1; },
         {152, 152, 152, 152, 152}},
        {"13: Up/Down Osc. up through zero",
         [](ll::MarketBars& in) { in.udOsc[0] = 1, in.udOsc[1] = -1, in.adInd[0] = 1, in.adOsc[0] = 1; },
         {153, 153, 0, 0, 0}},
        {"13: Up/Down Osc. down through zero",
         [](ll::MarketBars& in) { in.udOsc[0] = -1, in.udOsc[1] = 1, in.adInd[0] = -1, in.adOsc[0] = -1; },
         {154, 154, 0, 154, 154}},
        {"14: AD Osc up through zero",
         [](ll::MarketBars& in) { in.adOsc[0] = 1, in.adOsc[1] = -1, in.adInd[0] = 1, in.udOsc[0] = 1; },
         {155, 155, 155, 0, 0}},
        {"14: AD Osc down through zero",
         [](ll::MarketBars& in) { in.adOsc[0] = -1, in.adOsc[1] = 1, in.adInd[0] = -1, in.udOsc[0] = -1; },
         {156, 156, 156, 156, 156}},
        {"15: falling VA Pct slopes",
         [](ll::MarketBars& in) { in.v10[0] = -1, in.v10[1] = -2, in.phase[0] = in.phase[1] = -1, in.v5[0] = 1; },
         {157, 157, 0, 157, 157}},
        {"15: rising VA Pct slopes",
         [](ll::MarketBars& in) { in.v10[0] = 1, in.v10[1] = 2, in.phase[0] = in.phase[1] = 1, in.v5[1] = 1; },
         {158, 0, 0, 0, 158}},
        {"15: the 5-bar slopes after a failed 10-bar test",
         [](ll::MarketBars& in) {
             // In the first slot 15 row v10 goes from -2 to -1; here it goes from -0.5 to -1,
             // which fails that test. The v5 values, going from -2 to -1, must then lead to the
             // same rule 157.
             in.v10[0] = -1, in.v10[1] = -0.5f, in.v3[0] = 1, in.phase[0] = in.phase[1] = -1, in.v5[0] = -1,
             in.v5[1] = -2, in.v5[2] = -1;
         },
         {157, 157, 0, 157, 157}},
        {"16: MF RSI up through 25",
         [](ll::MarketBars& in) { in.mfRsi[0] = 26, in.mfRsi[1] = 24; },
         {159, 160, 161, 0, 162}},
        {"17: status 1", [](ll::MarketBars& in) { in.status = 1; }, {163, 0, 0, 0, 165}},
        {"17: status 6", [](ll::MarketBars& in) { in.status = 6; }, {0, 0, 164, 166, 167}},
        {"18: OBV below 125 bars ago, status 3",
         [](ll::MarketBars& in) { in.flags = 0x40, in.status = 3; },
         {168, 168, 168, 168, 168}},
        {"18: status 4", [](ll::MarketBars& in) { in.flags = 0x40, in.status = 4; }, {169, 169, 169, 169, 169}},
        {"18: status 5", [](ll::MarketBars& in) { in.flags = 0x40, in.status = 5; }, {170, 170, 170, 170, 170}},
        {"18: status 2", [](ll::MarketBars& in) { in.flags = 0x40, in.status = 2; }, {0, 0, 0, 0, 0}},
        {"19: AD Osc reaches zero, VA Pct positive",
         [](ll::MarketBars& in) { in.adOsc[1] = -1, in.vaPct[0] = 1; },
         {171, 172, 173, 0, 174}},
        {"19: VA Pct reaches zero, AD Osc positive",
         [](ll::MarketBars& in) { in.vaPct[1] = -1, in.adOsc[0] = 1; },
         {175, 176, 0, 0, 0}},
        {"20: AD Osc below zero, VA Pct negative",
         [](ll::MarketBars& in) { in.adOsc[0] = -1, in.adOsc[1] = 1, in.vaPct[0] = -1; },
         {177, 178, 179, 0, 180}},
        {"20: VA Pct below zero, AD Osc negative",
         [](ll::MarketBars& in) { in.vaPct[0] = -1, in.vaPct[1] = 1, in.adOsc[0] = -1; },
         {181, 182, 0, 0, 0}},
        {"21: HI/LO trough",
         [](ll::MarketBars& in) { in.hiLo[0] = 2, in.hiLo[1] = 1, in.hiLo[2] = 2; },
         {183, 184, 185, 186, 187}},
        {"21: HI/LO flat",
         [](ll::MarketBars& in) { in.hiLo[0] = in.hiLo[1] = in.hiLo[2] = 1; },
         {188, 189, 190, 191, 192}},
    };
    for (const Row& r : rows)
        for (int s0 = 1; s0 <= 5; ++s0) {
            // Built afresh for each state, so that nothing a row sets carries over into the next
            // run.
            ll::MarketBars in = Quiet();
            in.s0 = s0;
            in.s1 = s0;  // the state unchanged: slot 0 quiet
            // Must follow the two state assignments, because the slot 0 row overrides s1. With s1
            // = 1, state 1 is unchanged and fires nothing, while state 2 counts as entered and
            // fires 101.
            r.set(in);
            const std::vector<int> expected = r.rules[s0 - 1] ? std::vector<int>{r.rules[s0 - 1]} : std::vector<int>{};
            EXPECT_EQ(Fired(in), expected) << r.what << ", S0 = " << s0;
        }
}

// Entering state 2 fires rule 101 when the state before was 1, but not when it was 3. The slot
// array shows the same: 0 for a quiet slot, 7030 for the one that fired.
TEST(MarketRules, StateTwoAfterThreeIsNoEntry) {
    ll::MarketBars in = Quiet();
    in.s0 = 2;
    in.s1 = 3;
    int slots[ll::kMarketSlots];
    EXPECT_TRUE(Fired(in, slots).empty());
    EXPECT_EQ(slots[0], 0);
    in.s1 = 1;
    EXPECT_EQ(Fired(in, slots), std::vector<int>{101});
    EXPECT_EQ(slots[0], 7030);
}

// Feed returns true while the scan wants more bars and false once it is done, either because its
// bars are used up or because no extreme flag is left.
TEST(MarketRules, TheExtremeScanEndsAfterTwentyOneBars) {
    ll::MarketExtremeScan scan(0x3F, 10, 5, 5);
    int taken = 0;
    while (scan.Feed(10, 5, 5)) ++taken;
    // The loop does not count the call that returned false, so one is added: 20 calls return true
    // and the 21st ends the scan. Equal values do not break an extreme, hence all six flags
    // survive.
    EXPECT_EQ(taken + 1, 21);
    EXPECT_EQ(scan.Flags(), 0x3F);
    ll::MarketExtremeScan mixed(0x7F, 10, 5, 5);
    mixed.Feed(10, 5, 5);
    // A higher first value clears 0x02, a lower second one clears 0x04 and a higher third one
    // clears 0x20. Their opposites stay, and 0x40 passes through untouched.
    mixed.Feed(11, 4, 6);
    EXPECT_EQ(mixed.Flags(), 0x40 | 0x01 | 0x08 | 0x10);
    ll::MarketExtremeScan gone(0x3F, 10, 5, 5);
    // This bar clears three of the six flags; the next differs in the opposite directions and
    // clears the other three, ending the scan on its second bar.
    EXPECT_TRUE(gone.Feed(11, 4, 6));
    EXPECT_FALSE(gone.Feed(9, 6, 4));  // no flag left
    EXPECT_EQ(gone.Flags(), 0);
}

class MarketRatingTest : public IndicatorHome {
protected:
    const short first = Bday(4, 1, 2010);
};

TEST_F(MarketRatingTest, AMarketIsRatedByTheMarketRules) {
    constexpr int kBars = 400;
    db.Bars("SPX", ctIndex, first, RandomBars(kBars, 7));
    // The market is built on the SPX bars written just above, so those must exist first.
    Market* m = new Market("NYSE", "SPX", "NYSEDL", "NYSECMP", 1);
    ASSERT_FALSE(m->isBad());
    m->SetFirstData(first);
    for (int i = 0; i < kBars; ++i) {
        // The array is indexed by business day, not by position from zero, hence the offset from
        // first.
        tagMarketData& r = m->GetMarketArray()[static_cast<short>(first + i)];
        // The multipliers and remainders give repeatable but uneven figures, here from 500 to 899,
        // which fit the 16-bit fields.
        r.advances = static_cast<int16_t>(500 + (i * 37) % 400);
        r.declines = static_cast<int16_t>(500 + (i * 53) % 400);
        r.newHighs = static_cast<int16_t>(i % 50);
        r.newLows = static_cast<int16_t>((i * 7) % 50);
        r.upVolume = 100000 + (i * 7919) % 90000;
        r.downVolume = 100000 + (i * 104729) % 90000;
        r.totalVolume = r.upVolume + r.downVolume;
    }
    m->SetLastData(static_cast<short>(first + kBars - 1));
    // The writing object is gone before the same symbol is opened again for reading.
    delete m;
    TickerPtr t = Open("NYSE");
    ASSERT_TRUE(t && (t->GetAttributes() & ATTR_MARKETER) && !(t->GetAttributes() & ATTR_STOCKER));
    IndicatorLibrary library;
    library.SetTicker(t.get());
    int rated = 0;
    // Starting at bar 300 leaves a long history behind each rated day; slot 18, for one, looks
    // back 125 bars. The step of 9 gives twelve days, the last being bar 399.
    for (int i = 300; i < kBars; i += 9) {
        float up, down;
        char* rules = nullptr;
        const int n = library.Expert_Rating(static_cast<short>(first + i), &up, &down, &rules);
        ASSERT_GE(n, 1);
        ASSERT_NE(rules, nullptr);
        // Codes above 127 would turn negative where char is signed, 150 reading as -106, and would
        // fail the range check below.
        const auto* list = reinterpret_cast<const unsigned char*>(rules);
        // Code 100 stands alone and comes with 0.33 both ways; it lies outside the 101 to 192 that
        // the rules use.
        if (list[0] == 100) {
            EXPECT_EQ(n, 1);
            EXPECT_EQ(up, 0.33f);
            EXPECT_EQ(down, 0.33f);
            continue;
        }
        // No code is zero, so the zero-terminated list can be measured as a string and must agree
        // with the returned count.
        EXPECT_EQ(n, static_cast<int>(std::strlen(rules)));
        for (int k = 0; k < n; ++k) {
            EXPECT_GE(list[k], 101);
            EXPECT_LE(list[k], 192);
        }
        ++rated;
    }
    // Without this the test would pass even if every day took the code 100 branch and no market
    // rule had fired.
    EXPECT_GT(rated, 0);
}

}  // namespace
}  // namespace lltest
