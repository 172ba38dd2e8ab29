// LURMEN32 in a fresh suite home, the clock fixed around Wednesday 4 March
// 1998 and the 1998 holidays fixed (Good Friday, 10 April, alone): the
// report date by the market hours of "sendar.ini", the week's last trading
// day, the weekly report's due day, the layout settings of "TOVrpts.ini"
// and the list-of-groups test.
#include "support/lurmen32/lurmen32.h"

#include "market/attach.h"
#include "market/calendar.h"
#include "market/datetext.h"
#include "market/paths.h"
#include "market/userlist.h"
#include "platform/profile/profile.h"
#include "platform/profile/suitesettings.h"
#include "platform/suiteio/clock.h"
#include "tests/support/testhome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Local time on a day of 1998.
int64_t At(int month, int day, int hour, int minute) { return lltest::LocalTime(1998, month, day, hour, minute); }

// Fixture for the tests of this suite. Its constructor fixes the calendar before a test body runs
// and its destructor resets the clock, so that the answers depend neither on the machine's date
// nor on the test that ran before.
class Lurmen32 : public lltest::SuiteHomeTest {
protected:
    Lurmen32() {
        AttachMarketLibrary();
        // Holidays may already be cached in this process; they are dropped before the year below
        // is written.
        ResetHolidayCache();
        // The braces zero the whole record, so slot 0, filled next, holds the year's one holiday.
        HolidayRecord year{};
        year.days[0] = static_cast<int16_t>(dmy_to_j(10, 4, 1998));
        std::strcpy(year.names[0], "Good Friday");
        EXPECT_EQ(flush_out_holidays(1998, &year), 1);
    }
    // The clock set with TOV_SetNow belongs to the process, so it is put back to zero for whatever
    // test runs next.
    ~Lurmen32() override { TOV_SetNow(0); }
    // A null value takes the key out again, which the test uses to return to the defaults. A
    // failing ASSERT_NE leaves this helper and marks the test failed, but the test body goes on.
    static void Config(const char* key, const char* value) { ASSERT_NE(WriteCommSetting("config", key, value), 0); }
    // Makes the list and links the pairs in the order given. A parent other than the list's own
    // name makes a lower level, as G2 does below GROUPS.
    static void List(const char* name, const std::vector<std::pair<const char*, const char*>>& links) {
        UserList list(name, 4, GetProjectPath());
        ASSERT_EQ(list.status, 0);
        for (const auto& [parent, child] : links) ASSERT_TRUE(list.SetParentChild(parent, child, 1, 0));
    }

private:
    // Initialised after the base class, whose home() it needs, and before the constructor body.
    lltest::InDirectory inHome_{home()};
};

// One body goes through all the areas in turn and the settings carry over from part to part, so a
// part that sets market hours has to remove them before the next one begins.
TEST_F(Lurmen32, TheAnswersOverTheClockAndTheSettings) {
    const int march3 = dmy_to_j(3, 3, 1998), march4 = dmy_to_j(4, 3, 1998);
    struct DateCase {
        const char* name;
        int64_t now;
        int expected;
    };
    // Checks the same date in its two forms: the Julian day, and the business day that ctbday
    // makes of it. ctbday takes a short, hence the casts.
    auto reportDate = [&](const DateCase& c) {
        TOV_SetNow(c.now);
        EXPECT_EQ(GetJulianReportDate(), c.expected) << c.name;
        EXPECT_EQ(GetBDayReportDate(), ctbday(static_cast<short>(c.expected))) << c.name;
    };
    // No "sendar.ini": opening and closing both at 08:00.
    for (const DateCase& c : {DateCase{"07:59", At(3, 4, 7, 59), march3}, DateCase{"08:00", At(3, 4, 8, 0), march4},
                              DateCase{"Saturday", At(3, 7, 12, 0), dmy_to_j(6, 3, 1998)}})
        reportDate(c);
    // With hours of 9:30 to 16:00 the date moves on at the close, not at the opening: at noon on 4
    // March it is still 3 March, and at exactly 16:00 it is 4 March.
    Config("mktopen", "930");
    Config("mktclose", "1600");
    for (const DateCase& c : {DateCase{"09:00", At(3, 4, 9, 0), march3}, DateCase{"12:00", At(3, 4, 12, 0), march3},
                              DateCase{"16:00", At(3, 4, 16, 0), march4}})
        reportDate(c);
    // The value is compared with regard to case. "Yes" changes nothing at noon, while "yes" gives
    // the current day already during market hours.
    Config("intraday", "Yes");
    reportDate({"intraday Yes", At(3, 4, 12, 0), march3});
    Config("intraday", "yes");
    reportDate({"intraday yes", At(3, 4, 12, 0), march4});
    // Back to the default hours, on which the Monday cases of the weekly report below depend.
    Config("intraday", nullptr);
    Config("mktopen", nullptr);
    Config("mktclose", nullptr);

    // The week's last trading day.
    EXPECT_EQ(isEndofWeek(ctbday(static_cast<short>(dmy_to_j(6, 3, 1998)))), 1);  // Friday
    EXPECT_EQ(isEndofWeek(ctbday(static_cast<short>(dmy_to_j(5, 3, 1998)))), 0);  // Thursday
    // Friday 10 April is the holiday, so the week's trading ends on Thursday 9 April.
    EXPECT_EQ(isEndofWeek(ctbday(static_cast<short>(dmy_to_j(9, 4, 1998)))), 1);  // before Good Friday
    EXPECT_EQ(daywk(static_cast<short>(dmy_to_j(10, 4, 1998))), 7);
    EXPECT_EQ(isEndofWeek(ctbday(static_cast<short>(dmy_to_j(10, 4, 1998)))), 0);  // Good Friday
    // The weekly report of the week ending Friday 6 March.
    struct WeeklyCase {
        const char* name;
        int64_t now;
        int due;
    };
    // The results follow the report date at the default 08:00: Friday noon, Saturday and Monday
    // 07:00 still report on 6 March, so the report is due; by Monday 17:00 the report date is 9
    // March and it is not.
    for (const WeeklyCase& c :
         {WeeklyCase{"Friday", At(3, 6, 12, 0), 1}, WeeklyCase{"Thursday", At(3, 5, 12, 0), 0},
          WeeklyCase{"Saturday", At(3, 7, 12, 0), 1}, WeeklyCase{"Monday 07:00", At(3, 9, 7, 0), 1},
          WeeklyCase{"Monday 17:00", At(3, 9, 17, 0), 0}}) {
        TOV_SetNow(c.now);
        EXPECT_EQ(ShouldWeeklyReportPrint("03/06/98"), c.due) << c.name;
    }
    EXPECT_EQ(ShouldWeeklyReportPrint("03/05/98"), 0);

    // Fonts: a section beginning with 'P' and one that does not.
    const std::string settings = std::string(GetProjectPath()) + "TOVrpts.ini";
    // A null key deletes the whole section, so the values checked below are defaults.
    WritePrivateProfileString("Print", nullptr, nullptr, settings.c_str());
    LOGFONT font;
    // Fills the structure with a pattern first, so that a field the call leaves unset shows up
    // instead of matching by chance.
    std::memset(&font, 0x55, sizeof font);
    EXPECT_EQ(GetProfileFont("Print", &font), 1);
    EXPECT_EQ(font.lfHeight, -13);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfWidth, 0);
    EXPECT_STREQ(font.lfFaceName, "Arial");
    EXPECT_EQ(font.lfOutPrecision, 3);
    EXPECT_EQ(font.lfClipPrecision, 2);
    EXPECT_EQ(font.lfQuality, 1);
    EXPECT_EQ(font.lfPitchAndFamily, 34);
    EXPECT_EQ(font.lfItalic, 0);
    // The capital counts: "print" gets the defaults of the other sections, with another face and
    // output precision.
    EXPECT_EQ(GetProfileFont("print", &font), 1);
    EXPECT_STREQ(font.lfFaceName, "MS San Serif");
    EXPECT_EQ(font.lfOutPrecision, 1);
    WritePrivateProfileString("Head", "Quality", "258", settings.c_str());
    WritePrivateProfileString("Head", "Weight", "", settings.c_str());
    WritePrivateProfileString("Head", "FaceName", "A face name longer than thirty-one characters", settings.c_str());
    // The call returns the stored quality whole, but the font's field is one byte: 258 - 256 = 2.
    // A weight that is present but empty reads as 0, not as the default 400, and the face name is
    // cut to 31 characters and its terminator.
    EXPECT_EQ(GetProfileFont("Head", &font), 258);
    EXPECT_EQ(font.lfQuality, 2);
    EXPECT_EQ(font.lfWeight, 0);
    EXPECT_STREQ(font.lfFaceName, "A face name longer than thirty-");

    // Generate switches and margins.
    WritePrivateProfileString("Generate", "Zero", "0", settings.c_str());
    WritePrivateProfileString("Generate", "Letters", "abc", settings.c_str());
    EXPECT_EQ(GetProfileGenerate("Zero"), 0);
    EXPECT_EQ(GetProfileGenerate("Missing"), 1);
    // Text without digits reads as 0 and switches off; a missing key, by contrast, counts as on.
    EXPECT_EQ(GetProfileGenerate("Letters"), 0);
    int top = 0, bottom = 0, left = 0, right = 0;
    WritePrivateProfileString("Margins", "Left", "50", settings.c_str());
    // Left alone is stored, so top and bottom come back as the default 100, and the return value
    // is not the left margin.
    EXPECT_EQ(GetProfileMargins(&top, &bottom, &left, &right), 100);
    EXPECT_EQ(top, 100);
    EXPECT_EQ(bottom, 100);
    EXPECT_EQ(left, 50);

    // Lists of groups.
    List("GROUPS", {{"GROUPS", "G1"}, {"GROUPS", "G2"}, {"G2", "IBM"}});
    List("FLAT", {{"FLAT", "IBM"}, {"FLAT", "MSFT"}});
    // One child with members of its own is enough: G2 holds IBM while G1 is empty. FLAT has a
    // single level, and a name without a list, or one that reaches out of the folder, answers 0.
    EXPECT_EQ(IsAGSList("GROUPS"), 1);
    EXPECT_EQ(IsAGSList("FLAT"), 0);
    EXPECT_EQ(IsAGSList("NONE"), 0);
    EXPECT_EQ(IsAGSList("../x"), 0);
}

}  // namespace
