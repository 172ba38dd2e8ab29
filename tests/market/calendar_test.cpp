// Business days against calendar days, stepping over trading days, and
// today's date from the suite clock.
#include "market/calendar.h"

#include "market/datetext.h"
#include "platform/suiteio/clock.h"
#include "tests/support/testhome.h"

namespace {

struct DayCase {
    // What `to` holds depends on the test that uses it: a business day, a calendar day or a
    // weekday counted from Monday as 0.
    int from, to;
};

// Seven calendar days make five business days. Day 7, the next Monday, is 5, and below zero the
// fold still goes back: Sunday -1, Saturday -2 and Friday -3 all give -1. At the low end -32768 is
// 4682 weeks before day 0 plus 6 days, so -23410 + 4 = -23406.
TEST(BusinessDays, WeekendsFoldOntoTheFridayBefore) {
    // Day 0 is Monday 31 December 1979; 5 and 6 are Saturday and Sunday 5 and 6 January 1980.
    const DayCase cases[] = {{0, 0},   {4, 4},   {5, 4},   {6, 4},   {7, 5},         {-1, -1},        {-2, -1},
                             {-3, -1}, {-4, -2}, {-7, -5}, {-8, -6}, {32767, 23405}, {-32768, -23406}};
    for (const DayCase& c : cases) EXPECT_EQ(ctbday(static_cast<short>(c.from)), c.to) << "calendar " << c.from;
}

TEST(BusinessDays, CalendarDayOfABusinessDay) {
    const DayCase cases[] = {{0, 0}, {4, 4}, {5, 7}, {-1, -3}, {-5, -7}, {-6, -10}, {23405, 32767}};
    for (const DayCase& c : cases) EXPECT_EQ(cfbday(static_cast<short>(c.from)), c.to) << "business " << c.from;
}

TEST(BusinessDays, WeekdayOfABusinessDay) {
    const DayCase cases[] = {{0, 0}, {4, 4}, {5, 0}, {-1, 4}, {-5, 0}, {-6, 4}, {-32768, 2}};
    for (const DayCase& c : cases) EXPECT_EQ(bdaywk(static_cast<short>(c.from)), c.to) << "business " << c.from;
}

TEST(BusinessDays, EveryCalendarDayMapsBackToItselfOrTheFridayBefore) {
    // The counter is an int because a short could never pass INT16_MAX and the loop would not end.
    for (int c = INT16_MIN; c <= INT16_MAX; ++c) {
        short day = static_cast<short>(c);
        // C++ gives a remainder the sign of the dividend, so 7 is added before the second
        // remainder: -1 becomes 6, a Sunday.
        int weekday = ((c % 7) + 7) % 7;
        // Saturday goes back one day and Sunday two. For -32768 that is -32770, which the cast
        // wraps to 32766, so the round trip has to wrap the same way.
        short expected = static_cast<short>(weekday < 5 ? c : c - (weekday - 4));  // -32768 is a Sunday
        ASSERT_EQ(cfbday(ctbday(day)), expected) << "calendar " << c;
    }
}

class TradingDays : public lltest::SuiteHomeTest {
protected:
    TradingDays() { ResetHolidayCache(); }
    static short bday(int d, int m, int y) { return ctbday(static_cast<short>(dmy_to_j(d, m, y))); }
};

// `bound` is the earliest day allowed when stepping back and the latest when stepping ahead.
// INT16_MIN and INT16_MAX leave the step unlimited within the 16-bit range.
struct StepCase {
    const char* what;
    bool ahead;
    int weekly;
    short day;
    int n;
    short bound;
    short expected;
};

TEST_F(TradingDays, StepBackAndForthOverHolidaysAndBounds) {
    const short easterMonday = bday(8, 4, 1996), maundyThursday = bday(4, 4, 1996);
    // Business day numbers leave no gap for a weekend, so this Friday plus 1 is the Monday after
    // it.
    const short friday = bday(7, 6, 1996);  // an ordinary week
    // A weekly step is five business days whatever holidays lie between, so two ahead is +10, and
    // a bound of +9 wins over it. The two cases at the ends of the range must stop at the limit
    // instead of wrapping in 16 bits.
    const StepCase cases[] = {
        {"one back over Good Friday", false, 0, easterMonday, 1, INT16_MIN, maundyThursday},
        {"one ahead over Good Friday", true, 0, maundyThursday, 1, INT16_MAX, easterMonday},
        {"three back in a plain week", false, 0, friday, 3, INT16_MIN, static_cast<short>(friday - 3)},
        {"over a weekend", true, 0, friday, 1, INT16_MAX, static_cast<short>(friday + 1)},
        {"none asked", false, 0, easterMonday, 0, INT16_MIN, easterMonday},
        {"bound later than the result", false, 0, friday, 10, static_cast<short>(friday - 4),
         static_cast<short>(friday - 4)},
        {"bound reached exactly", false, 0, friday, 4, static_cast<short>(friday - 4), static_cast<short>(friday - 4)},
        {"weekly two ahead", true, 1, friday, 2, static_cast<short>(friday + 10), static_cast<short>(friday + 10)},
        {"weekly past the bound", true, 1, friday, 2, static_cast<short>(friday + 9), static_cast<short>(friday + 9)},
        {"weekly ignores holidays", false, 1, easterMonday, 1, INT16_MIN, static_cast<short>(easterMonday - 5)},
        {"at the start of the range", false, 0, static_cast<short>(INT16_MIN + 1), 5, INT16_MIN, INT16_MIN},
        {"at the end of the range", true, 1, static_cast<short>(INT16_MAX - 1), 3, INT16_MAX, INT16_MAX},
    };
    for (const StepCase& c : cases) {
        short got = c.ahead ? nAhead(c.weekly, c.day, c.n, c.bound) : nAgo(c.weekly, c.day, c.n, c.bound);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

// The five days counted are 23, 24, 26, 29 and 30 November.
TEST_F(TradingDays, ThanksgivingAndChristmasWeeksLoseADay) {
    // Monday 22 November 1999 plus 5 trading days skips Thursday 25 November.
    EXPECT_EQ(nAhead(0, bday(22, 11, 1999), 5, INT16_MAX), bday(30, 11, 1999));
    // From Monday 3 January 2000 back 5 trading days: 27-31 December 1999 (Christmas was the 24th).
    EXPECT_EQ(nAgo(0, bday(3, 1, 2000), 5, INT16_MIN), bday(27, 12, 1999));
    // The sixth step passes over Friday the 24th, a holiday, and lands on Thursday the 23rd.
    EXPECT_EQ(nAgo(0, bday(3, 1, 2000), 6, INT16_MIN), bday(23, 12, 1999));
}

class Today : public lltest::SuiteHomeTest {
protected:
    // A time set by one test would otherwise still hold in the tests that run after it.
    ~Today() override { TOV_SetNow(0); }
    // Sets the clock to a local time, so the test holds in any time zone.
    static void setLocalNow(int d, int m, int y, int hour) { lltest::SetLocalNow(y, m, d, hour); }
};

TEST_F(Today, IsTheLocalDateAndOnAWeekendTheFridayBefore) {
    setLocalNow(4, 7, 1998, 12);  // a Saturday
    EXPECT_EQ(GetRealDosDate(), dmy_to_j(4, 7, 1998));
    EXPECT_EQ(GetDosDate(), ctbday(static_cast<short>(dmy_to_j(3, 7, 1998))));
    EXPECT_EQ(cfbday(GetDosDate()), dmy_to_j(3, 7, 1998));

    // Midnight is the hour at which a UTC date would differ in zones east of Greenwich. Day 7306
    // is 20 years of 365 days, 5 leap days, and 1 because 1 January 1980 is day 1.
    setLocalNow(1, 1, 2000, 0);
    EXPECT_EQ(GetRealDosDate(), 7306);
}

}  // namespace
