// The holiday rules, the holiday file "holiday.idx" (its bytes, bad and short
// files, an unwritable project directory) and the holiday tests built on them.
#include "market/calendar.h"

#include "market/datetext.h"
#include "tests/support/testhome.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kStride = 224;

short day(int d, int m, int y) { return static_cast<short>(dmy_to_j(d, m, y)); }

class Holidays : public lltest::SuiteHomeTest {
protected:
    Holidays() { ResetHolidayCache(); }
    ~Holidays() override { ResetHolidayCache(); }
    std::string idxPath() const { return homeFile("holiday.idx"); }

    // One record of the file as the suite lays it out: year, ten 20-byte names, ten days.
    static std::string recordBytes(int year, const char* firstName, short firstDay) {
        std::string bytes(222, '\0');
        bytes[0] = static_cast<char>(year & 0xFF);
        bytes[1] = static_cast<char>(year >> 8);
        std::memcpy(&bytes[2], firstName, std::min<size_t>(std::strlen(firstName), 20));
        bytes[202] = static_cast<char>(firstDay & 0xFF);
        bytes[203] = static_cast<char>((firstDay >> 8) & 0xFF);
        return bytes;
    }
    static std::string at(int year, const std::string& record) {
        return std::string(static_cast<size_t>(year - 1970) * kStride, '\0') + record;
    }
};

struct RuleCase {
    int year, slot;
    const char* name;
    int d, m;  // 0, 0: the slot is empty
};

TEST_F(Holidays, ComputedFromTheRules) {
    const RuleCase cases[] = {
        {1998, 4, "Independence Day", 3, 7},  // the 4th is a Saturday
        {1999, 4, "Independence Day", 5, 7},  // a Sunday
        {2000, 0, "", 0, 0},                  // New Year on a Saturday is no holiday
        {2006, 0, "New Year's Day", 2, 1},    // on a Sunday
        {1996, 0, "New Year's Day", 1, 1},
        {1996, 1, "Presidents' Day", 19, 2},
        {1996, 2, "Good Friday", 5, 4},
        {1996, 3, "Memorial Day", 27, 5},
        {1996, 5, "Labor Day", 2, 9},
        {1999, 6, "Thanksgiving Day", 25, 11},
        {2004, 7, "Christmas Day", 24, 12},  // a Saturday
        {2005, 7, "Christmas Day", 26, 12},  // a Sunday
        {1998, 8, "Corlew Birthday", 19, 1},
        {2024, 8, "Corlew Birthday", 15, 1},
        {1997, 8, "", 0, 0},
        {1994, 8, "Telvo's Funeral", 27, 4},
        {1995, 8, "", 0, 0},
        {1996, 9, "", 0, 0},
        // Good Friday from Easter Sunday in years of every kind.
        {1970, 2, "Good Friday", 27, 3},
        {2000, 2, "Good Friday", 21, 4},
        {2008, 2, "Good Friday", 21, 3},
        {2011, 2, "Good Friday", 22, 4},
        {2019, 2, "Good Friday", 19, 4},
        {2038, 2, "Good Friday", 23, 4},
    };
    for (const RuleCase& c : cases) {
        HolidayRecord record;
        EXPECT_EQ(flush_in_holidays(c.year, &record), 1) << c.year;
        short expected = c.d ? day(c.d, c.m, c.year) : 0;
        EXPECT_EQ(record.days[c.slot], expected) << c.year << " slot " << c.slot;
        EXPECT_EQ(record.bdays[c.slot], expected ? ctbday(expected) : 0) << c.year << " slot " << c.slot;
        EXPECT_STREQ(record.names[c.slot], c.name) << c.year << " slot " << c.slot;
    }
}

TEST_F(Holidays, NoneBefore1970) {
    HolidayRecord record;
    std::memset(&record, 0x55, sizeof record);
    EXPECT_EQ(flush_in_holidays(1969, &record), 0);
    for (int slot = 0; slot < kHolidaySlots; ++slot) {
        EXPECT_EQ(record.days[slot], 0);
        EXPECT_EQ(record.bdays[slot], 0);
    }
    EXPECT_STREQ(record.names[0], "New Year's Day");
    EXPECT_STREQ(record.names[7], "Christmas Day");
    EXPECT_STREQ(record.names[8], "");
    EXPECT_EQ(flush_out_holidays(1969, &record), 0);
    EXPECT_NE(access(idxPath().c_str(), F_OK), 0) << "nothing is stored for such a year";
    EXPECT_EQ(daywk(day(25, 12, 1969)), 3);  // a Thursday, no holiday
}

TEST_F(Holidays, AComputedYearIsStoredFieldByField) {
    HolidayRecord record;
    ASSERT_EQ(flush_in_holidays(1998, &record), 1);
    std::string file = lltest::readFile(idxPath());
    ASSERT_EQ(file.size(), static_cast<size_t>(28 * kStride + 222));
    const unsigned char* r = reinterpret_cast<const unsigned char*>(file.data()) + 28 * kStride;
    EXPECT_EQ(r[0] | r[1] << 8, 1998);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 2)), "New Year's Day");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 2 + 4 * 20)), "Independence Day");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 2 + 8 * 20)), "Corlew Birthday");
    auto dayAt = [r](int slot) { return static_cast<short>(r[202 + 2 * slot] | r[203 + 2 * slot] << 8); };
    EXPECT_EQ(dayAt(4), day(3, 7, 1998));
    EXPECT_EQ(dayAt(8), day(19, 1, 1998));
    EXPECT_EQ(dayAt(9), 0);
    EXPECT_EQ(std::string(file.data(), 28 * kStride), std::string(28 * kStride, '\0'));
}

TEST_F(Holidays, AStoredYearIsReadBackAsWritten) {
    // A year the user edited: only slot 0, on Wednesday 14 March 2001, under a full-width name.
    lltest::writeFile(idxPath(), at(2001, recordBytes(2001, "ABCDEFGHIJKLMNOPQRST", day(14, 3, 2001))));
    HolidayRecord record;
    ASSERT_EQ(flush_in_holidays(2001, &record), 1);
    EXPECT_EQ(record.days[0], day(14, 3, 2001));
    EXPECT_EQ(record.bdays[0], ctbday(day(14, 3, 2001)));
    EXPECT_STREQ(record.names[0], "ABCDEFGHIJKLMNOPQRS") << "cut to fit its NUL";
    for (int slot = 1; slot < kHolidaySlots; ++slot) EXPECT_EQ(record.days[slot], 0) << slot;
    EXPECT_EQ(daywk(day(14, 3, 2001)), 7);
    EXPECT_EQ(daywk(day(4, 7, 2001)), 2) << "the file's year replaces the rules";
}

TEST_F(Holidays, FlushOutStoresAnEditedYear) {
    HolidayRecord record;
    ASSERT_EQ(flush_in_holidays(2003, &record), 1);
    record.days[9] = day(17, 3, 2003);
    std::strcpy(record.names[9], "Snow Day");
    ASSERT_EQ(flush_out_holidays(2003, &record), 1);

    HolidayRecord back;
    ASSERT_EQ(flush_in_holidays(2003, &back), 1);
    EXPECT_EQ(back.days[9], day(17, 3, 2003));
    EXPECT_EQ(back.bdays[9], ctbday(day(17, 3, 2003)));
    EXPECT_STREQ(back.names[9], "Snow Day");
    EXPECT_EQ(std::memcmp(back.days, record.days, sizeof back.days), 0);
    EXPECT_EQ(isBdayHoliday(ctbday(day(17, 3, 2003))), 1);
}

struct BadFileCase {
    const char* what;
    std::string bytes;
};

TEST_F(Holidays, BadOrShortFilesFallBackToTheRules) {
    const std::string good = recordBytes(1998, "Custom", day(2, 2, 1998));
    const BadFileCase cases[] = {
        {"empty file", ""},
        {"file ends before the record", std::string(100, '\0')},
        {"record cut inside the year", at(1998, good).substr(0, 28 * kStride + 1)},
        {"record cut inside the days", at(1998, good).substr(0, 28 * kStride + 210)},
        {"another year's record", at(1998, recordBytes(1997, "Custom", day(2, 2, 1998)))},
        {"zero year", at(1998, recordBytes(0, "Custom", day(2, 2, 1998)))},
    };
    for (const BadFileCase& c : cases) {
        lltest::writeFile(idxPath(), c.bytes);
        HolidayRecord record;
        EXPECT_EQ(flush_in_holidays(1998, &record), 1) << c.what;
        EXPECT_EQ(record.days[0], day(1, 1, 1998)) << c.what;
        EXPECT_STREQ(record.names[0], "New Year's Day") << c.what;
        EXPECT_EQ(record.days[4], day(3, 7, 1998)) << c.what;
        // The computed year is now in the file and reads back from it.
        std::string file = lltest::readFile(idxPath());
        ASSERT_GE(file.size(), static_cast<size_t>(28 * kStride + 222)) << c.what;
        EXPECT_EQ(file.substr(28 * kStride, 2), std::string("\xCE\x07", 2)) << c.what;
    }
}

TEST_F(Holidays, AFileThatCannotBeWrittenResetsTheRecordItWasToStore) {
    ASSERT_EQ(mkdir(idxPath().c_str(), 0755), 0);  // a folder in the file's place
    HolidayRecord record;
    record.days[9] = day(17, 3, 2003);
    std::strcpy(record.names[9], "Snow Day");
    EXPECT_EQ(flush_out_holidays(2003, &record), 0);
    for (int slot = 0; slot < kHolidaySlots; ++slot) EXPECT_EQ(record.days[slot], 0) << slot;
    EXPECT_STREQ(record.names[9], "");
}

// Runs checks in a child process that cannot write the suite home: as root
// the child first becomes "nobody", for whom the home is read-only too.
bool inReadOnlyHome(bool (*checks)()) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return false;
    return checks();
}

TEST_F(Holidays, AnUnwritableProjectDirectoryKeepsTheComputedHolidays) {
    ASSERT_EQ(chmod(home().c_str(), 0555), 0);
    auto checks = [] {
        HolidayRecord record;
        bool notStored = flush_in_holidays(1998, &record) == 0;
        bool computed = record.days[4] == day(3, 7, 1998) && std::strcmp(record.names[4], "Independence Day") == 0;
        bool used = daywk(day(3, 7, 1998)) == 7 && isBdayHoliday(ctbday(day(3, 7, 1998))) == 1 &&
                    isBdayHoliday(ctbday(day(25, 11, 1999))) == 1 && daywk(day(2, 7, 1998)) == 3;
        return notStored && computed && used;
    };
    EXPECT_EXIT(std::exit(inReadOnlyHome(checks) ? 0 : 1), ::testing::ExitedWithCode(0), "");
    chmod(home().c_str(), 0700);
    EXPECT_NE(access(idxPath().c_str(), F_OK), 0);
}

TEST_F(Holidays, WeekdaysAndBusinessDaysAgreeWithTheRecordsOfEveryYear) {
    // Walks every day of 1971-2068: the days daywk marks 7 and the business
    // days isBdayHoliday marks are exactly the weekday holidays of each year,
    // across every change of year and every reload of the two cached years.
    for (int year = 1971; year <= 2068; ++year) {
        HolidayRecord record;
        ASSERT_EQ(flush_in_holidays(year, &record), 1);
        int listed = 0;
        for (short d : record.days) listed += d != 0 && ((d % 7) + 7) % 7 < 5;
        int marked = 0, businessMarked = 0;
        for (int c = dmy_to_j(1, 1, year); c <= dmy_to_j(31, 12, year); ++c) {
            int weekday = daywk(static_cast<short>(c));
            ASSERT_EQ(weekday == 7 ? 7 : ((c % 7) + 7) % 7, weekday) << c;
            marked += weekday == 7;
            if (weekday < 5 || weekday == 7) {
                int holiday = isBdayHoliday(ctbday(static_cast<short>(c)));
                ASSERT_EQ(holiday, weekday == 7 ? 1 : 0) << year << " day " << c;
                businessMarked += holiday;
            }
        }
        EXPECT_EQ(marked, listed) << year;
        EXPECT_EQ(businessMarked, listed) << year;
    }
}

TEST_F(Holidays, TheNamedDaysOfTheCalendar) {
    struct {
        int d, m, y, weekday;
    } const cases[] = {
        {3, 7, 1998, 7},  {4, 7, 1998, 5},  {1, 1, 2000, 5},   {31, 12, 1999, 4}, {24, 12, 1999, 7},
        {27, 4, 1994, 7}, {27, 4, 1995, 3}, {5, 4, 1996, 7},   {25, 11, 1999, 7}, {19, 1, 1998, 7},
        {20, 1, 1997, 0}, {1, 1, 1980, 7},  {31, 12, 1979, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(daywk(day(c.d, c.m, c.y)), c.weekday) << c.d << "." << c.m << "." << c.y;
    EXPECT_EQ(isBdayHoliday(ctbday(day(3, 7, 1998))), 1);
    EXPECT_EQ(isBdayHoliday(ctbday(day(4, 7, 1998))), 1) << "Saturday folds onto the Friday holiday";
    EXPECT_EQ(isBdayHoliday(ctbday(day(2, 7, 1998))), 0);
}

// A year's holidays by the rule itself: the day's year Y (the next year for
// the last day or two of a year) and the records of Y and Y - 1.
class TwoYearRule {
public:
    TwoYearRule() {
        for (int year = 1889; year <= 2069; ++year) flush_in_holidays(year, &records_[year - 1889]);
    }
    int operator()(short businessDay) const {
        const int c = cfbday(businessDay);
        const int year = 1968 + (4 * c + 17532 + 1461 * 100) / 1461 - 100;  // floor division
        int hit = 0;
        for (int y : {year, year - 1})
            for (short h : records_[y - 1889].bdays) hit |= h != 0 && h == businessDay;
        return hit;
    }

private:
    HolidayRecord records_[2069 - 1889 + 1];
};

TEST_F(Holidays, RunsOfHolidayFlagsFollowTheRecordsOfEachYearAndTheYearBefore) {
    // 2001 as a user edited it: a Saturday (its business day is the Friday
    // before), a day of January 2002 (a holiday of 2002 as the year before's)
    // and a day of 2003 (never tested against 2001).
    HolidayRecord edited;
    ASSERT_EQ(flush_in_holidays(2001, &edited), 1);
    edited.days[5] = day(10, 3, 2001);
    edited.days[8] = day(2, 1, 2002);
    edited.days[9] = day(12, 3, 2003);
    ASSERT_EQ(flush_out_holidays(2001, &edited), 1);
    // 2069 listing Sunday 13 April 1890, whose business day (the Friday
    // before) has a calendar day that wraps into 2069.
    ASSERT_EQ(flush_in_holidays(2069, &edited), 1);
    edited.days[9] = INT16_MIN;
    ASSERT_EQ(flush_out_holidays(2069, &edited), 1);
    const TwoYearRule rule;
    ASSERT_EQ(rule(ctbday(day(9, 3, 2001))), 1);
    ASSERT_EQ(rule(ctbday(day(2, 1, 2002))), 1);
    ASSERT_EQ(rule(ctbday(day(12, 3, 2003))), 0);
    ASSERT_EQ(rule(ctbday(INT16_MIN)), 1);

    struct Span {
        int first, last;  // business days
    } const spans[] = {
        {ctbday(day(1, 1, 1968)), ctbday(day(31, 12, 2005))},
        {INT16_MIN, ctbday(INT16_MIN) + 10},  // calendar days past 16 bits wrap
        {INT16_MAX - 9500, INT16_MAX},
    };
    for (int runLength : {1, 7, 128, 640}) {
        for (const Span& span : spans) {
            uint8_t flags[640];
            for (int start = span.first; start <= span.last; start += runLength) {
                const int n = std::min(runLength, span.last - start + 1);
                BdayHolidayFlags(static_cast<short>(start), n, flags);
                for (int i = 0; i < n; ++i) {
                    const short b = static_cast<short>(start + i);
                    ASSERT_EQ(flags[i], rule(b)) << "run of " << runLength << ", business day " << b;
                    ASSERT_EQ(isBdayHoliday(b), rule(b)) << "business day " << b;
                }
            }
        }
    }
    uint8_t wrapped[4];
    BdayHolidayFlags(INT16_MAX - 1, 4, wrapped);  // runs on into -32768 and -32767
    for (int i = 0; i < 4; ++i) EXPECT_EQ(wrapped[i], rule(static_cast<short>(INT16_MAX - 1 + i))) << i;
}

}  // namespace
