// The report date and the weekly report's due day.
#include "support/lurmen32/lurmen32.h"

#include "market/calendar.h"
#include "market/datetext.h"
#include "platform/profile/profile.h"
#include "platform/profile/suitesettings.h"
#include "platform/suiteio/clock.h"

#include <cstring>
#include <string>

namespace {

constexpr int kHoliday = 7;

// Day codes 0 to 4 are Monday to Friday; a weekday holiday gets kHoliday instead, so one
// comparison rules out both weekends and holidays.
bool TradingDay(int day) { return daywk(static_cast<short>(day)) <= 4; }

int PreviousTradingDay(int day) {
    do --day;
    while (!TradingDay(day));
    return day;
}

int ConfigTime(const char* key) {
    // Hour and minute share one number: 930 splits into 9 and 30. A missing key counts as 800, or
    // 8:00.
    const int hhmm = GetPrivateProfileInt("config", key, 800, CommSettingsFile().c_str());
    return hms_to_t(hhmm / 100, hhmm % 100, 0);
}

}  // namespace

int GetJulianReportDate() {
    const int today = GetRealDosDate();
    if (!TradingDay(today)) return PreviousTradingDay(today);
    const std::tm now = TOV_LocalNow();
    const int seconds = hms_to_t(now.tm_hour, now.tm_min, now.tm_sec);
    if (seconds < ConfigTime("mktopen")) return PreviousTradingDay(today);
    char intraday[8] = "";
    GetPrivateProfileString("config", "intraday", "", intraday, sizeof intraday, CommSettingsFile().c_str());
    // The match is exact and case-sensitive, so "Yes" still waits for the close.
    if (std::strcmp(intraday, "yes") == 0) return today;
    return seconds < ConfigTime("mktclose") ? PreviousTradingDay(today) : today;
}

int GetBDayReportDate() { return ctbday(static_cast<short>(GetJulianReportDate())); }

namespace {

int EndOfWeekDay(int day) {
    const int code = daywk(static_cast<short>(day));
    if (code == 4) return 1;
    if (code == 3 && daywk(static_cast<short>(day + 1)) == kHoliday) return 1;
    // Both following days must be holidays; with only Thursday closed, Friday still ends the week.
    if (code == 2 && daywk(static_cast<short>(day + 1)) == kHoliday && daywk(static_cast<short>(day + 2)) == kHoliday)
        return 1;
    return 0;
}

}  // namespace

// Converted back to a calendar day because the holiday tests look at the next calendar days.
int isEndofWeek(int businessDay) { return EndOfWeekDay(cfbday(static_cast<short>(businessDay))); }

int ShouldWeeklyReportPrint(const char* dateText) {
    const int day = str2jdate(dateText);
    if (!EndOfWeekDay(day)) return 0;
    const int today = GetRealDosDate();
    if (day == today) return 1;
    if (day > today) return 0;
    const int b = ctbday(static_cast<short>(day)), t = ctbday(static_cast<short>(today));
    if (b == t) return 1;
    // One business day later the report is due only until the report date moves on: Friday's still
    // prints on Monday before the open.
    return t - b == 1 && GetBDayReportDate() == b ? 1 : 0;
}
