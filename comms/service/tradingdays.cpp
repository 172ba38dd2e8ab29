// The trading-day arithmetic: Fliegel and Van Flandern's integer formulas for
// the Julian day (every division truncating, as the suite computed them), and
// weeks of five trading days. Weekday and week numbers use floor division, so
// days before 31 December 1979 fall into their weeks as well.
#include "comms/service/tradingdays.h"

#include "platform/suiteio/clock.h"

#include <cstdio>

namespace {

constexpr int kJulianOfDayZero = 2444239;

int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
int FloorMod(int a, int b) { return a - b * FloorDiv(a, b); }

// The leading decimal number of a part of the text after blanks and a sign,
// 0 when there is none; long digit runs stop growing.
int PartNumber(std::string_view part) {
    std::size_t i = 0;
    while (i < part.size() && part[i] == ' ') ++i;
    const bool negative = i < part.size() && part[i] == '-';
    if (i < part.size() && (part[i] == '-' || part[i] == '+')) ++i;
    int value = 0;
    for (; i < part.size() && part[i] >= '0' && part[i] <= '9' && value < 100000; ++i)
        value = value * 10 + (part[i] - '0');
    return negative ? -value : value;
}

}  // namespace

int16_t CalendarDay(int month, int day, int year) {
    const int a = (month - 14) / 12;
    const int julian = 1461 * (year + 4800 + a) / 4 + 367 * (month - 2 - 12 * a) / 12 -
                       3 * ((year + 4900 + a) / 100) / 4 + day - 32075;
    return static_cast<int16_t>(julian - kJulianOfDayZero);
}

CivilDate DateOfDay(int16_t day) {
    int l = day + kJulianOfDayZero + 68569;
    const int q = 4 * l / 146097;
    l = l - (146097 * q + 3) / 4;
    const int i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    const int j = 80 * l / 2447;
    const int dayOfMonth = l - 2447 * j / 80;
    const int k = j / 11;
    return {j + 2 - 12 * k, dayOfMonth, 100 * (q - 49) + i + k};
}

int Weekday(int16_t day) { return FloorMod(day, 7); }

std::string DayText(int16_t day) {
    const CivilDate d = DateOfDay(day);
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", d.month, d.day, FloorMod(d.year, 100));
    return text;
}

int16_t DayFromText(std::string_view text) {
    int parts[3] = {0, 0, 0};
    for (int& part : parts) {
        const std::size_t slash = text.find('/');
        part = PartNumber(text.substr(0, slash));
        text = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
    }
    int year = parts[2];
    if (year >= 0 && year < 50)
        year += 2000;
    else if (year >= 50 && year < 100)
        year += 1900;
    return CalendarDay(parts[0], parts[1], year);
}

int16_t TradingDayOf(int16_t day) {
    const int weekday = FloorMod(day, 7);
    return static_cast<int16_t>(5 * FloorDiv(day, 7) + (weekday < 5 ? weekday : 5));
}

int16_t DayOfTradingDay(int16_t tradingDay) {
    return static_cast<int16_t>(7 * FloorDiv(tradingDay, 5) + FloorMod(tradingDay, 5));
}

int16_t TodayDay() {
    const std::tm now = TOV_LocalNow();
    const int16_t today = CalendarDay(now.tm_mon + 1, now.tm_mday, now.tm_year + 1900);
    const int weekday = Weekday(today);
    return static_cast<int16_t>(weekday == 5 ? today - 1 : weekday == 6 ? today - 2 : today);
}
