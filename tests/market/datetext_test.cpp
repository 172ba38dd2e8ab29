// Day numbers and Gregorian dates, the short date texts in every [intl]
// order, and clock times.
#include "market/datetext.h"

#include "market/calendar.h"
#include "platform/suiteio/clock.h"
#include "tests/support/testhome.h"

#include <chrono>
#include <string>

namespace {

struct DateCase {
    int d, m, y, dayNumber;
};

TEST(DayNumbers, OfDates) {
    // Parts out of range carry over: 32 January is 1 February, month 13 is the next January, month
    // 0 is the December before, and month -11 of 2001 is January 2000. 17 September 2069 would be
    // day 32768 and wraps to -32768, the number of 13 April 1890.
    const DateCase cases[] = {
        {31, 12, 1979, 0},     {1, 1, 2000, 7306},   {1, 1, 1980, 1},       {30, 12, 1979, -1},
        {13, 4, 1890, -32768}, {16, 9, 2069, 32767}, {17, 9, 2069, -32768},  // kept in 16 bits
        {32, 1, 2000, 7337},   {1, 13, 1999, 7306},  {0, 1, 2000, 7305},    {31, 0, 2000, 7305},
        {29, 2, 2001, 7731},   {1, -11, 2001, 7306}, {367, 1, 1999, 7307},
    };
    for (const DateCase& c : cases) EXPECT_EQ(dmy_to_j(c.d, c.m, c.y), c.dayNumber) << c.d << "." << c.m << "." << c.y;
}

TEST(DayNumbers, PartsFarOutOfRangeStayDefined) {
    // Whatever a typed date holds, the result is some 16-bit day.
    const int extremes[] = {INT32_MIN, -1000000, -1, 0, 1, 999999999, INT32_MAX};
    // All 343 combinations are tried, so sums and products of the parts must not overflow on the
    // way to the 16-bit result.
    for (int d : extremes)
        for (int m : extremes)
            for (int y : extremes) {
                int day = dmy_to_j(d, m, y);
                EXPECT_GE(day, INT16_MIN);
                EXPECT_LE(day, INT16_MAX);
            }
}

TEST(DayNumbers, EveryDayAgreesWithTheCivilCalendar) {
    using namespace std::chrono;
    // The reference is the standard library's own calendar, so an error shared by j_to_dmy and
    // dmy_to_j cannot hide behind their round trip.
    const sys_days dayZero = 1979y / December / 31;
    for (int n = INT16_MIN; n <= INT16_MAX; ++n) {
        year_month_day civil{dayZero + days{n}};
        int d, m, y;
        j_to_dmy(n, &d, &m, &y);
        ASSERT_EQ(d, static_cast<int>(static_cast<unsigned>(civil.day()))) << n;
        ASSERT_EQ(m, static_cast<int>(static_cast<unsigned>(civil.month()))) << n;
        ASSERT_EQ(y, static_cast<int>(civil.year())) << n;
        ASSERT_EQ(dmy_to_j(d, m, y), n);
    }
    int d, m, y;
    // 65535 has the low 16 bits of -1 and so reads as 30 December 1979. The next line packs day,
    // month and two-digit year into the one number 301279.
    j_to_dmy(65536 - 1, &d, &m, &y);  // only the low 16 bits count
    EXPECT_EQ(d * 10000 + m * 100 + y % 100, 301279);
}

// Each test writes its own win.ini and reads it, since the settings are the
// process's.
class DateText : public lltest::SuiteHomeTest {
protected:
    // An empty win.ini is read once more so that the order and separator of this test do not reach
    // the next one. This runs before the base class is destroyed, while the suite home is still
    // there.
    ~DateText() override {
        TOV_SetNow(0);
        lltest::writeFile(homeFile("win.ini"), "");
        ReadIntlDateSettings();
    }
    // The whole file is replaced, so a key that a case leaves out does not linger from the case
    // before. The settings change only with the read that follows the write.
    void useSettings(const std::string& intl) {
        lltest::writeFile(homeFile("win.ini"), "[intl]\r\n" + intl);
        ReadIntlDateSettings();
    }
    static void setLocalNow(int d, int m, int y) { lltest::SetLocalNow(y, m, d); }
};

struct SettingsCase {
    const char* intl;    // the [intl] lines of win.ini
    const char* march1;  // Sunday 1 March 1998
    const char* friday;  // its business day, Friday 27 February 1998
};

TEST_F(DateText, InEveryOrderAndBack) {
    // A missing or empty sDate gives a slash, and an iDate other than 0, 1 or 2 gives
    // month-day-year.
    const SettingsCase cases[] = {
        {"", "03/01/98", "02/27/98"},
        {"iDate=0\r\nsDate=/\r\n", "03/01/98", "02/27/98"},
        {"iDate=1\r\nsDate=.\r\n", "01.03.98", "27.02.98"},
        {"iDate=2\r\nsDate=-\r\n", "98-03-01", "98-02-27"},
        {"iDate=3\r\nsDate=.\r\n", "03.01.98", "02.27.98"},  // an unknown order counts as month-day-year
        {"iDate=-1\r\n", "03/01/98", "02/27/98"},
        {"iDate=1\r\nsDate=::\r\n", "01:03:98", "27:02:98"},  // the first character only
        {"iDate=1\r\nsDate=\r\n", "01/03/98", "27/02/98"},
    };
    const int march1 = dmy_to_j(1, 3, 1998);
    for (const SettingsCase& c : cases) {
        useSettings(c.intl);
        EXPECT_STREQ(jdate2str(march1), c.march1) << c.intl;
        EXPECT_EQ(str2jdate(c.march1), march1) << c.intl;
        EXPECT_STREQ(bdate2str(ctbday(static_cast<short>(march1))), c.friday) << c.intl;
        // The Sunday's text and the Friday's text both read as the same business day, since
        // str2bdate folds a weekend back just as ctbday does.
        EXPECT_EQ(str2bdate(c.march1), ctbday(static_cast<short>(march1))) << c.intl;
        EXPECT_EQ(str2bdate(c.friday), ctbday(static_cast<short>(march1))) << c.intl;
    }
}

TEST_F(DateText, EachFunctionKeepsItsOwnText) {
    useSettings("");
    // The pointer is kept across the call of bdate2str: the calendar text must still be there
    // after the business text has been made.
    const char* date = jdate2str(dmy_to_j(1, 3, 1998));
    const char* business = bdate2str(ctbday(static_cast<short>(dmy_to_j(2, 3, 1998))));
    EXPECT_STREQ(date, "03/01/98");
    EXPECT_STREQ(business, "03/02/98");
    EXPECT_STREQ(jdate2str(-1), "12/30/79");
    EXPECT_STREQ(jdate2str(65536 + 7306), "01/01/00") << "only the low 16 bits count";
}

// Days met in turn, as the day checks meet them, read as each day does
// alone: across every month end and leap day, the 16-bit wrap, and a change
// of settings inside a month.
TEST_F(DateText, EveryDayInTurnReadsAsItsOwnDate) {
    // The letters of `order` drive the expected text, which is put together below without any of
    // the text functions under test.
    struct OrderCase {
        const char* intl;
        const char* order;
        char separator;
    };
    const OrderCase orders[] = {
        {"", "MDY", '/'}, {"iDate=1\r\nsDate=.\r\n", "DMY", '.'}, {"iDate=2\r\nsDate=-\r\n", "YMD", '-'}};
    for (const OrderCase& o : orders) {
        useSettings(o.intl);
        // The 40 extra days go over the 16-bit wrap and a month end beyond it: 32768 reads as 13
        // April 1890 and 32807, the last, as 22 May 1890.
        for (int n = INT16_MIN; n <= INT16_MAX + 40; ++n) {
            int d, m, y;
            j_to_dmy(n, &d, &m, &y);
            std::string expected;
            for (const char* part = o.order; *part; ++part) {
                // Each value is below 100, as the year is cut to two digits, so the two characters
                // added below are enough.
                const int value = *part == 'D' ? d : *part == 'M' ? m : y % 100;
                if (part != o.order) expected += o.separator;
                expected += static_cast<char>('0' + value / 10);
                expected += static_cast<char>('0' + value % 10);
            }
            ASSERT_STREQ(jdate2str(n), expected.c_str()) << o.intl << " day " << n;
        }
    }
    // The three dates lie in one month, so a text carried over from the day before would show the
    // wrong order or separator once the settings change.
    useSettings("");
    EXPECT_STREQ(jdate2str(dmy_to_j(2, 3, 1998)), "03/02/98");
    useSettings("iDate=1\r\nsDate=.\r\n");
    EXPECT_STREQ(jdate2str(dmy_to_j(3, 3, 1998)), "03.03.98");
    EXPECT_STREQ(bdate2str(ctbday(static_cast<short>(dmy_to_j(4, 3, 1998)))), "04.03.98");
}

struct ReadCase {
    const char* text;
    int d, m, y;
};

TEST_F(DateText, ReadingTextsInDayMonthYearOrder) {
    setLocalNow(7, 3, 2009);  // a Saturday: today's parts come from Friday 6 March 2009
    useSettings("iDate=1\r\nsDate=.\r\n");
    const ReadCase cases[] = {
        {"1.3.49", 1, 3, 2049},     {"1.3.50", 1, 3, 1950},   {"1.3.99", 1, 3, 1999},   {"1.3.0", 1, 3, 2000},
        {"1.3.1998", 1, 3, 1998},   {"1.3.2049", 1, 3, 2049}, {"1.3.100", 1, 3, 100},   {"5/12", 5, 12, 2009},
        {"5", 5, 3, 2009},          {"", 6, 3, 2009},         {"..97", 6, 3, 1997},     {"/5", 6, 5, 2009},
        {"1.3.98.15", 15, 3, 1998}, {"01-03-98", 1, 3, 1998}, {" 1.3.98", 98, 1, 2003}, {"31.2.98", 3, 3, 1998},
    };
    for (const ReadCase& c : cases) EXPECT_EQ(str2jdate(c.text), dmy_to_j(c.d, c.m, c.y)) << '"' << c.text << '"';
}

TEST_F(DateText, ReadingTextsInTheOtherOrders) {
    setLocalNow(10, 6, 2015);
    useSettings("iDate=0\r\n");
    EXPECT_EQ(str2jdate("12/5/98"), dmy_to_j(5, 12, 1998));
    // Without a year the text takes today's, 2015.
    EXPECT_EQ(str2jdate("12/5"), dmy_to_j(5, 12, 2015));
    useSettings("iDate=2\r\nsDate=-\r\n");
    EXPECT_EQ(str2jdate("98-12-5"), dmy_to_j(5, 12, 1998));
    EXPECT_EQ(str2jdate("2024-2-29"), dmy_to_j(29, 2, 2024));
    EXPECT_EQ(str2jdate("7"), dmy_to_j(10, 6, 2007)) << "the first part is the year";
}

TEST_F(DateText, LongOrOddTextsGiveSomeDayAndNeverFail) {
    // Numbers too long for an int, bytes above 127, separators alone and a null pointer. Just the
    // 16-bit range of the result is checked, not which day comes out.
    const char* texts[] = {"99999999999999999999999999/1/1",
                           "1/99999999999999999999/1",
                           "1/1/99999999999999999999",
                           "\xff\x80/\x01",
                           "////////",
                           nullptr};
    for (const char* text : texts) {
        int day = str2jdate(text);
        EXPECT_GE(day, INT16_MIN);
        EXPECT_LE(day, INT16_MAX);
        str2bdate(text);
    }
}

struct TimeCase {
    int seconds, h, m, s;
    const char* text;
};

TEST(ClockTime, SecondsAsHoursMinutesSeconds) {
    // Hours do not wrap at 24: 360000 seconds are 100 hours, and the text grows by a digit.
    const TimeCase cases[] = {
        {0, 0, 0, 0, "00:00:00"},
        {3661, 1, 1, 1, "01:01:01"},
        {86399, 23, 59, 59, "23:59:59"},
        {360000, 100, 0, 0, "100:00:00"},
    };
    for (const TimeCase& c : cases) {
        int h, m, s;
        t_to_hms(c.seconds, &h, &m, &s);
        // Packing the three parts into one number lets a single check cover them, as minutes and
        // seconds stay below 100.
        EXPECT_EQ(h * 10000 + m * 100 + s, c.h * 10000 + c.m * 100 + c.s) << c.seconds;
        EXPECT_EQ(hms_to_t(c.h, c.m, c.s), c.seconds);
        EXPECT_STREQ(time2str(c.seconds), c.text);
    }
}

TEST(ClockTime, TimeOfDayFromTheSuiteClock) {
    lltest::SetLocalNow(2010, 6, 15, 13, 45, 10);
    EXPECT_EQ(GetDosTime(), 13 * 3600 + 45 * 60 + 10);
    // This test has no fixture to put the clock back. The check above is an EXPECT, so this line
    // runs even when it fails.
    TOV_SetNow(0);
}

}  // namespace
