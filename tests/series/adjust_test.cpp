// Split and distribution adjustment on tickers written here: what changes
// before, on and after the event's day, what is recorded, the inputs that
// change nothing, and the groups that RedoGroups recomputes afterwards.
#include "series/beltro/adjust.h"

#include "series/beltro/compgroup.h"
#include "tests/series/reference.h"
#include "tests/support/testdb.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <cmath>
#include <limits>

namespace {

using namespace lltest;

// Day(i) takes an index from 0 to 7, and All reads Day(0) through Day(kDays - 1), so element i of
// its result is the record of Day(i).
constexpr int kDays = 8;

class AdjustTest : public SuiteHomeTest {
protected:
    AdjustTest() { db.Equity({"eq/"}).Groups("grp/").Profits("prf/").Master(); }

    TestDb db{home()};
    short Day(int index) const { return db.Day(index, kDays); }
    std::vector<tagPriceData> All(const char* symbol) { return db.Prices(symbol, Day(0), Day(kDays - 1)); }
    std::string File(const char* path) { return readFile(homeFile(path)); }
};

// A ratio of 2 divides prices by 2 and multiplies volumes by 2 on the days before the event, so a
// high of 22 becomes 11 and a volume of 1000 becomes 2000.
TEST_F(AdjustTest, SplitHalvesPricesAndDoublesVolumesBeforeItsDay) {
    // Day 5 is the split day; its open (30) lies outside its range and is halved.
    std::vector<Bar> bars(kDays, Bar{20, 22, 19, 21, 1000});
    bars[2] = kNoBar;                                    // no data: never rewritten
    bars[3].volume = static_cast<int32_t>(3000000000u);  // read as unsigned; doubled it saturates
    bars[5] = Bar{30, 12, 10, 11, 2000};
    db.Bars("S", ctStock, Day(0), bars);
    {
        // The braces end the CompSplit, and with it its hold on the ticker, before the prices are
        // read back.
        CompSplit split(nullptr, "S", Day(5), 2.0f);
        ASSERT_FALSE(split.isBad());
        EXPECT_EQ(split.DoIt(), 1);
    }
    const auto r = All("S");
    // Days 2 and 3 are left out because their bars differ; each has its own checks below.
    for (int i : {0, 1, 4}) {
        EXPECT_FLOAT_EQ(r[i].open, 10);
        EXPECT_FLOAT_EQ(r[i].high, 11);
        EXPECT_FLOAT_EQ(r[i].low, 9.5f);
        EXPECT_FLOAT_EQ(r[i].close, 10.5f);
        EXPECT_EQ(r[i].volume, 2000);
    }
    // A day without data reads back as weekday 7 with zero prices, and the split must leave that
    // marker as it is.
    EXPECT_EQ(r[2].weekday, 7);
    EXPECT_EQ(r[2].close, 0);
    // Twice 3,000,000,000 is 6,000,000,000, above the 32-bit maximum of 4,294,967,295, so the
    // maximum is stored instead of a wrapped value.
    EXPECT_EQ(static_cast<uint32_t>(r[3].volume), UINT32_MAX);
    EXPECT_FLOAT_EQ(r[5].open, 15);
    EXPECT_FLOAT_EQ(r[5].close, 11);
    EXPECT_EQ(r[5].volume, 2000);
    EXPECT_FLOAT_EQ(r[6].close, 21);  // after the split day: untouched

    TickerPtr t(GetTicker("S", TICKER_READ, ctUndefined));
    short date;
    float ratio;
    t->GetSplitInfo(&date, &ratio);
    EXPECT_EQ(date, cfbday(Day(5)));
    // The ticker records the factor applied to prices, 1 / 2 = 0.5, and not the ratio that was
    // passed in.
    EXPECT_FLOAT_EQ(ratio, 0.5f);
}

TEST_F(AdjustTest, SplitOfAFundKeepsItsUnadjustedHighs) {
    db.Bars("FUND", ctMutualFund, Day(0), std::vector<Bar>(kDays, Bar{10, 10, 10, 10, 0}));
    CompSplit(nullptr, "FUND", Day(4), 2.0f).DoIt();
    const auto r = All("FUND");
    EXPECT_FLOAT_EQ(r[0].close, 5);
    EXPECT_FLOAT_EQ(r[0].open, 5);
    EXPECT_FLOAT_EQ(r[0].low, 5);
    // For a fund the high field keeps the price as it was before adjustment, so 10 stays while
    // open, low and close are halved.
    EXPECT_FLOAT_EQ(r[0].high, 10);
    EXPECT_FLOAT_EQ(r[4].close, 10);
}

TEST_F(AdjustTest, RatiosThatAreNotPositiveFiniteChangeNothing) {
    db.Bars("S", ctStock, Day(0), std::vector<Bar>(kDays, Bar{20, 22, 19, 21, 1000}));
    const std::string before = File("eq/S.dta");
    // 1e-45f is itself positive and finite, but its reciprocal is too large for a float and
    // becomes infinite, so it has to be refused like the others.
    for (float ratio :
         {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e-45f}) {
        CompSplit split(nullptr, "S", Day(5), ratio);
        EXPECT_EQ(split.DoIt(), 0) << ratio;
    }
    EXPECT_EQ(File("eq/S.dta"), before);
    EXPECT_EQ(CompSplit(nullptr, "NOSUCH", Day(5), 2.0f).DoIt(), 0);
    // The cast selects the overload taking a Ticker; a bare nullptr would fit the symbol overload
    // as well.
    EXPECT_TRUE(CompSplit(nullptr, static_cast<Ticker*>(nullptr), Day(5), 2.0f).isBad());
}

TEST_F(AdjustTest, AFailedWriteRecordsNoSplit) {
    // 600 days, more than the cache holds; the records cannot be written
    // (file size limit below them), while the split block still could be.
    const short first = static_cast<short>(db.Today() - 599);
    db.Bars("S", ctStock, first, std::vector<Bar>(600, Bar{20, 22, 19, 21, 1000}));
    const std::string before = File("eq/S.dta");
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process. Ignored, it lets a write past the limit fail with an
    // error that the split can report.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    {
        TickerPtr t(GetTicker("S", TICKER_READWRITE, ctUndefined));
        // Only the soft limit is lowered; keeping the hard limit is what allows the old value to
        // be set again.
        rlimit limited{2 * ll::kFileBlock, saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
        EXPECT_EQ(CompSplit(nullptr, t.get(), db.Today(), 2.0f).DoIt(), 0);
        // The limit is lifted while t is still open, so the ticker closes under the normal limit
        // and the file must come out unchanged even though writes can succeed again.
        setrlimit(RLIMIT_FSIZE, &saved);
    }
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(File("eq/S.dta"), before);  // no split recorded, no record changed
}

TEST_F(AdjustTest, DistributionAdjustsTheDaysBeforeIt) {
    db.Bars("FUND", ctMutualFund, Day(0), std::vector<Bar>(kDays, Bar{10, 10, 10, 10, 0}));
    TickerPtr t(GetTicker("FUND", TICKER_READWRITE, ctUndefined));
    CompDistribution d(nullptr, t.get(), Day(4), 0.5f);
    ASSERT_EQ(d.DoIt(0), 1);
    // This reference belongs to the open ticker and must not be used after t.reset().
    VPriceArray& p = t->GetPriceArray();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(p[Day(i)].close, 9.5238095, 5e-5) << i;  // 10 x 10 / 10.5, stored to four places
        EXPECT_NEAR(p[Day(i)].open, 9.5238095, 5e-5);
        EXPECT_FLOAT_EQ(p[Day(i)].high, 10);
    }
    EXPECT_FLOAT_EQ(p[Day(4)].close, 10);
    // The amount is kept in the volume field of the distribution's day in thousandths: 0.5 x 1000
    // = 500.
    EXPECT_EQ(p[Day(4)].volume, 500);
    t.reset();
    EXPECT_EQ(All("FUND")[4].volume, 500);
}

TEST_F(AdjustTest, DistributionAmountsAreStoredRounded) {
    // 0.29f lies slightly below 0.29, so cutting off its thousandths would give 289, not 290.
    // 0.0015 is 1.5 thousandths and goes up to 2, and a negative amount is stored as 0.
    for (const auto& [amount, stored] : {std::pair{0.29f, 290}, {0.5f, 500}, {0.0015f, 2}, {-0.3f, 0}}) {
        db.Bars("FUND", ctMutualFund, Day(0), std::vector<Bar>(kDays, Bar{10, 10, 10, 10, 0}));
        CompDistribution(nullptr, "FUND", Day(3), amount).DoIt(0);
        EXPECT_EQ(All("FUND")[3].volume, stored) << amount;
    }
}

TEST_F(AdjustTest, DistributionsMultiplyAndUndoRestoresTheHighs) {
    db.Bars("FUND", ctMutualFund, Day(0), std::vector<Bar>(kDays, Bar{10, 10, 10, 10, 0}));
    CompDistribution(nullptr, "FUND", Day(5), 0.5f).DoIt(0);
    CompDistribution(nullptr, "FUND", Day(2), 1.0f).DoIt(0);
    auto r = All("FUND");
    // The second factor is 10 / 11 because the amount is set against the unadjusted price of 10.
    // Against the adjusted 9.5238 it would be about 0.905, and the close would miss 8.658 by far
    // more than the tolerance.
    EXPECT_NEAR(r[0].close, 10 * (10 / 10.5) * (10 / 11.0), 2e-4);  // both factors
    EXPECT_NEAR(r[3].close, 10 * (10 / 10.5), 2e-4);
    EXPECT_NEAR(r[6].close, 10, 1e-4);

    {  // The highs are lost; undo derives them again from the adjusted closes.
        TickerPtr t(GetTicker("FUND", TICKER_READWRITE, ctUndefined));
        for (int i = 0; i < kDays; ++i) t->GetPriceArray()[Day(i)].high = 1;
    }
    // Undo takes neither a day nor an amount. For day 0 it has to turn the adjusted 8.658 back
    // into 8.658 x 1.1 x 1.05 = 10.
    EXPECT_EQ(CompDistribution(nullptr, "FUND", kNoDate, 0).DoIt(1), 1);
    r = All("FUND");
    for (int i = 0; i < kDays; ++i) EXPECT_NEAR(r[i].high, 10, 2e-3) << i;
}

TEST_F(AdjustTest, RedoGroupsRecomputesTheGroupsAboveTheTicker) {
    // A drops from 20 to 10 on day 4 without adjustment; GRPA holds A, GRPB does not.
    std::vector<Bar> a(kDays, Flat(20));
    for (int i = 4; i < kDays; ++i) a[i] = Flat(10);
    db.Bars("A", ctStock, Day(0), a);
    db.Bars("B", ctStock, Day(0), std::vector<Bar>(kDays, Flat(30)));
    db.Bars("GRPA", ctGroup, Day(0), {});
    db.Bars("GRPB", ctGroup, Day(0), {});
    db.Bars("SECA", ctSector, Day(0), {});
    // Each pair is a parent and its child, so GRPA and SECA lie above A, while GRPB lies beside
    // that path.
    db.List("sectors", {{"sectors", "SECA"}, {"SECA", "GRPA"}, {"SECA", "GRPB"}, {"GRPA", "A"}, {"GRPB", "B"}});
    {
        CompGroup full(nullptr, CompGroup::Full, 0, 0);
        ASSERT_EQ(full.ComputeAllLists(), 1);
    }
    // The group starts at 100 and follows A's unadjusted fall from 20 to 10, which gives 50.
    EXPECT_FLOAT_EQ(All("GRPA")[4].close, 50);
    const std::string grpb = File("grp/GRPB.idd");

    CompSplit split(nullptr, "A", Day(4), 2.0f);
    // The split halves A's closes before day 4 to 10, which makes A flat. RedoGroups needs these
    // new prices, so it comes second.
    ASSERT_EQ(split.DoIt(), 1);
    EXPECT_EQ(split.RedoGroups(), 1);

    const auto grpa = All("GRPA");
    for (int i = 0; i < kDays; ++i) EXPECT_FLOAT_EQ(grpa[i].close, 100) << i;  // no crash any more
    EXPECT_EQ(File("grp/GRPB.idd"), grpb);                                     // not above A
    const auto seca = All("SECA");
    for (int i = 0; i < kDays; ++i) EXPECT_NEAR(seca[i].close, 100, 0.011) << i;
}

}  // namespace
