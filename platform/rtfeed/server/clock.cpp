// The feed's calendar over the data model's day numbers and holidays.
#include "platform/rtfeed/server/clock.h"

#include "market/calendar.h"
#include "market/datetext.h"
#include "platform/profile/profile.h"

#include <charconv>
#include <chrono>
#include <ctime>

namespace ll::feed {
namespace {

// A run of exactly `digits` digits.
bool Digits(std::string_view text, std::size_t digits, int& value) {
    if (text.size() != digits) return false;
    // from_chars alone would accept a minus sign or stop early at a letter. After this check the
    // whole run converts.
    for (char c : text)
        if (c < '0' || c > '9') return false;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return true;
}

// 1530 gives 15 * 3600 + 30 * 60 = 55800.
int32_t HhmmSeconds(int hhmm) { return (hhmm / 100) * 3600 + (hhmm % 100) * 60; }

}  // namespace

MarketHours ReadMarketHours() {
    MarketHours hours;
    const int open = GetPrivateProfileInt("config", "mktopen", 800, "sendar.ini");
    const int close = GetPrivateProfileInt("config", "mktclose", 1600, "sendar.ini");
    // Both times are taken or neither: one bad value, such as 860 with its 60 minutes, leaves both
    // defaults in place. A close of 2400 is allowed and becomes 86400, the end of the day.
    if (open >= 0 && close > open && close <= 2400 && open % 100 < 60 && close % 100 < 60) {
        hours.open = HhmmSeconds(open);
        hours.close = HhmmSeconds(close);
    }
    return hours;
}

int64_t FeedSecondOf(int64_t unixTime) {
    const std::time_t t = static_cast<std::time_t>(unixTime);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_mon counts from 0 and tm_year from 1900, hence the additions.
    const int day = dmy_to_j(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return static_cast<int64_t>(day) * kDaySeconds + hms_to_t(local.tm_hour, local.tm_min, local.tm_sec);
}

bool ParseMoment(std::string_view date, std::string_view time, int64_t& second) {
    int y, m, d, hh, mm, ss;
    // Fixing the lengths first keeps the indexing and the substr calls below within the text.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || time.size() != 8 || time[2] != ':' || time[5] != ':')
        return false;
    if (!Digits(date.substr(0, 4), 4, y) || !Digits(date.substr(5, 2), 2, m) || !Digits(date.substr(8, 2), 2, d) ||
        !Digits(time.substr(0, 2), 2, hh) || !Digits(time.substr(3, 2), 2, mm) || !Digits(time.substr(6, 2), 2, ss))
        return false;
    using namespace std::chrono;
    const year_month_day ymd{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
    // ok() turns down dates such as 30 February, which pass the digit checks.
    if (!ymd.ok() || hh > 23 || mm > 59 || ss > 59) return false;
    // Day 0 is 31 December 1979, so 1 January 1980 is day 1.
    const int64_t dayNumber = (sys_days(ymd) - sys_days(year(1979) / December / 31)).count();
    if (dayNumber < 0 || dayNumber > INT16_MAX) return false;  // outside the suite's day numbers
    second = dayNumber * kDaySeconds + hh * 3600 + mm * 60 + ss;
    return true;
}

bool TradingCalendar::IsTradingDay(int64_t day) {
    auto found = days_.find(day);
    if (found != days_.end()) return found->second;
    // Weekday codes 0 to 4 trade and any other code does not. The answer is kept for the
    // calendar's lifetime, and the cast needs day numbers that fit a short.
    const int weekday = daywk(static_cast<short>(day));
    return days_[day] = weekday >= 0 && weekday <= 4;
}

int64_t TradingCalendar::NextTradingSecond(int64_t second) {
    int64_t day = second / kDaySeconds;
    // The closing second is already outside the session. With hours 8:00 to 16:00, Friday 16:00:00
    // moves on to Monday 8:00 if Monday trades, while Friday 7:00 moves to Friday 8:00.
    if (IsTradingDay(day) && TimeOf(second) < hours_.close)
        return TimeOf(second) < hours_.open ? day * kDaySeconds + hours_.open : second;
    do ++day;
    while (!IsTradingDay(day));
    return day * kDaySeconds + hours_.open;
}

int64_t TradingCalendar::PreviousSessionOpen(int64_t second) {
    int64_t day = second / kDaySeconds;  // the latest trading day that opened by then
    // Before the opening, today has not opened yet, so the search starts a day earlier.
    if (!IsTradingDay(day) || TimeOf(second) < hours_.open) --day;
    while (!IsTradingDay(day)) --day;
    // Goes one trading day further back. In weeks without holidays, Monday 9:00 gives Friday's
    // opening, but Monday 7:00 finds Friday above and gives Thursday's.
    do --day;
    while (!IsTradingDay(day));
    return day * kDaySeconds + hours_.open;
}

}  // namespace ll::feed
