// The service drivers' dates: known days of the three forms, every 16-bit day
// through the round trips, and today on weekends.
#include "comms/service/tradingdays.h"
#include "platform/suiteio/clock.h"
#include "tests/support/testhome.h"

namespace {

TEST(TradingDays, KnownDatesGiveTheirDayAndTradingDay) {
    struct Case {
        const char* text;
        int day, trading;
    };
    const Case cases[] = {
        {"12/31/79", 0, 0},       {"01/01/80", 1, 1},         {"01/05/80", 5, 5},
        {"01/06/80", 6, 5},       {"01/07/80", 7, 5},         {"12/28/79", -3, -1},
        {"01/01/00", 7306, 5220}, {"07/04/49", 25388, 18135}, {"07/04/50", -10772, -7694},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DayFromText(c.text), c.day);
        EXPECT_EQ(TradingDayOf(static_cast<int16_t>(c.day)), c.trading);
    }
    EXPECT_EQ(DayOfTradingDay(-1), -3);
    EXPECT_EQ(DateOfDay(25388).year, 2049);
    EXPECT_EQ(DateOfDay(DayFromText("07/04/50")).year, 1950);
    EXPECT_EQ(Weekday(-3), 4);
    EXPECT_EQ(DayText(-3), "12/28/79");
    EXPECT_EQ(DayFromText("7/4/1776"), CalendarDay(7, 4, 1776));
}

TEST(TradingDays, EveryDayRoundTripsThroughDateTextAndTradingDay) {
    for (int n = -32768; n <= 32767; ++n) {
        const int16_t day = static_cast<int16_t>(n);
        const CivilDate d = DateOfDay(day);
        ASSERT_EQ(CalendarDay(d.month, d.day, d.year), day) << n;
        if (d.year >= 1950 && d.year <= 2049) {
            ASSERT_EQ(DayFromText(DayText(day)), day) << n;
        }
        const int16_t trading = TradingDayOf(day);
        if (n > 32760) continue;  // the Monday after the last weekend lies past 16 bits
        if (Weekday(day) < 5) {
            ASSERT_EQ(DayOfTradingDay(trading), day) << n;
        } else {
            ASSERT_EQ(Weekday(DayOfTradingDay(trading)), 0) << n;  // the Monday after
            ASSERT_GT(DayOfTradingDay(trading), day) << n;
        }
    }
}

class TradingDaysToday : public lltest::SuiteHomeTest {
protected:
    void TearDown() override { TOV_SetNow(0); }
    static void setLocal(int year, int month, int day) { lltest::SetLocalNow(year, month, day); }
};

TEST_F(TradingDaysToday, AWeekendIsTheFridayBefore) {
    setLocal(1999, 1, 15);
    EXPECT_EQ(DayText(TodayDay()), "01/15/99");
    setLocal(1999, 1, 16);
    EXPECT_EQ(DayText(TodayDay()), "01/15/99");
    setLocal(1999, 1, 17);
    EXPECT_EQ(DayText(TodayDay()), "01/15/99");
    setLocal(1999, 1, 18);
    EXPECT_EQ(DayText(TodayDay()), "01/18/99");
}

}  // namespace
