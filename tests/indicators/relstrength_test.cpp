// The relative-strength indicators over ticker files whose headers name a
// relative-strength ticker and market: the class name and data class, the
// relative price and its averages, a comparison that does not exist or that
// starts later, a comparison close of 0 on the first common day.
#include "tests/indicators/indicatorhome.h"
#include "tests/indicators/valuecases.h"

namespace lltest {
namespace {

class RelStrengthTest : public IndicatorHome {
protected:
    const short first = Bday(12, 7, 2010);  // a Monday with no holiday near

    // A ticker of the given closes naming its comparisons.
    void Make(const char* symbol, const std::vector<float>& closes, const char* rsTicker, const char* rsMarket,
              short from) {
        db.Closes(symbol, from, closes);
        Ticker t(symbol, TICKER_READWRITE, ctStock, nullptr, 0);
        ASSERT_FALSE(t.isBad());
        t.SetRSTicker(rsTicker);
        t.SetRSMarket(rsMarket);
    }
    Indicator* Bind(const char* symbol, int classId, std::vector<int> constants = {}) {
        ticker = Open(symbol);
        library.SetTicker(ticker.get());
        Indicator* indicator = library.GetIndicator(classId);
        ApplyConstants(indicator, constants);
        return indicator;
    }
    short Day(int i) const { return static_cast<short>(first + i); }

    TickerPtr ticker;
    IndicatorLibrary library;
};

TEST_F(RelStrengthTest, ATickerWithoutAComparisonReadsNothing) {
    Make("D", {10, 11, 12}, "", "", first);
    Indicator* rs = Bind("D", 32);
    EXPECT_EQ(rs->GetDataClass(), 0);
    EXPECT_STREQ(rs->GetClassNameA(), "RS Tkr ?");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rs->GetUserValue1(Day(i)), 0) << i;
    EXPECT_EQ(rs->Barometer(Day(2)), 4);
    // One that names a ticker without a file reads 0 as well.
    Make("C", {10, 11, 12}, "NOPE", "", first);
    Indicator* missing = Bind("C", 32);
    EXPECT_EQ(missing->GetDataClass(), 5);
    EXPECT_STREQ(missing->GetClassNameA(), "RS Tkr NOPE");
    EXPECT_EQ(missing->GetUserValue1(Day(1)), 0);
}

TEST_F(RelStrengthTest, TheRelativePriceIsAHundredOnTheFirstCommonDayAndItsAverageStartsFromZero) {
    Make("B", {20, 20, 22, 25}, "", "", first);
    Make("IDX", {40, 40, 40, 40}, "", "", first);
    Make("A", {10, 12, 11, 10}, "B", "IDX", first);
    Indicator* rs = Bind("A", 32);  // "Avg. Periods" 3: a = 0.5
    EXPECT_EQ(rs->GetDataClass(), 5);
    EXPECT_STREQ(rs->GetClassNameA(), "RS Tkr B");
    // R = 100, 120, 100, 80 (the base ratio 10 / 20).
    const float expected[] = {50, 85, 92.5f, 86.25f};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(rs->GetUserValue1(Day(i)), expected[i]) << i;
    Indicator* index = library.GetIndicator(33);
    EXPECT_STREQ(index->GetClassNameA(), "RS Indx IDX");
    EXPECT_FLOAT_EQ(index->GetUserValue1(Day(1)), 0.5f * 120 + 0.5f * 50);  // 12 / 40 over 10 / 40
    Indicator* rsmd = library.GetIndicator(55);
    EXPECT_EQ(rsmd->GetUserValue1(Day(0)), 100);
    EXPECT_EQ(rsmd->GetUserValue2(Day(0)), 0);
    EXPECT_FLOAT_EQ(rsmd->GetUserValue3(Day(0)), 80);  // the signal line starts at 100 too
    EXPECT_FLOAT_EQ(rsmd->GetUserValue1(Day(1)), 120);
    EXPECT_STREQ(rsmd->GetValueNames()[2], "RSMD Tkr Slow");
}

TEST_F(RelStrengthTest, AZeroComparisonCloseOnTheFirstCommonDayGivesABaseOfOne) {
    db.Bars("B", ctStock, first, {{1, 1, 1, 0, 100}, Flat(20), Flat(25)});
    Make("A", {10, 12, 10}, "B", "", first);
    Indicator* rsmd = Bind("A", 55);
    EXPECT_EQ(rsmd->GetUserValue1(Day(0)), 100);       // a comparison close of 0 reads 100
    EXPECT_FLOAT_EQ(rsmd->GetUserValue1(Day(1)), 60);  // the base ratio is 1: 100 x 12 / 20
    EXPECT_FLOAT_EQ(rsmd->GetUserValue1(Day(2)), 40);
}

// A block that starts before the first common day computes nothing.
TEST_F(RelStrengthTest, ABlockBeforeTheFirstCommonDayReadsZero) {
    Make("B", {20, 25}, "", "", Day(1));
    Make("A", {5, 10, 12}, "B", "", first);
    Indicator* rs = Bind("A", 32);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rs->GetUserValue1(Day(i)), 0) << i;
}

}  // namespace
}  // namespace lltest
