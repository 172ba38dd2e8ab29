// Calendar days to and from Gregorian dates and the user's short date texts.
// A date's parts may lie far outside any calendar library's year range (a
// typed year of nine digits), so its day is counted with exact integer
// arithmetic in 64 bits and then kept in 16 bits; the date of a 16-bit day
// always lies in std::chrono's range.
#include "market/datetext.h"

#include "market/calendar.h"
#include "market/daymath.h"
#include "platform/profile/profile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// Days from 1 January 1970 to a proleptic Gregorian date (month 1-12).
constexpr int64_t daysFromCivil(int64_t year, int month, int day) {
    year -= month <= 2;
    int64_t era = ll::FloorDiv(year, 400);
    int64_t yearOfEra = year - era * 400;
    int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

constexpr int64_t kDayZero = daysFromCivil(1979, 12, 31);

// The [intl] date settings; month-day-year and '/' until they are read.
constexpr const char* kOrders[3] = {"MDY", "DMY", "YMD"};
int dateOrder = 0;
char dateSeparator = '/';

int positionIn(const char* order, char part) {
    for (int i = 0; i < 3; ++i)
        if (order[i] == part) return i;
    return 0;
}

constexpr int64_t kPartLimit = 999999999;  // a longer run of digits stops here

// Room for the date text of any three ints, so no text is ever cut.
constexpr int kDateTextSize = 40;

// The last month a text was made for in this thread, under the settings
// then: a day inside it differs from that text only in its day's digits.
struct MonthText {
    int first = 0, next = 0;  // its calendar days, first to next - 1
    int order = -1;
    char separator = 0;
    int dayAt = 0;  // where the day's two digits start
    char text[kDateTextSize] = {};
};

thread_local MonthText lastMonth;

int daysInMonth(int month, int year) {
    return static_cast<int>(month == 12 ? daysFromCivil(year + 1, 1, 1) - daysFromCivil(year, 12, 1)
                                        : daysFromCivil(year, month + 1, 1) - daysFromCivil(year, month, 1));
}

// The date text of a calendar day, into the caller's own buffer.
void formatDate(char (&out)[kDateTextSize], int calendarDay) {
    const int day = static_cast<int16_t>(calendarDay);  // as j_to_dmy takes it
    MonthText& month = lastMonth;
    if (day >= month.first && day < month.next && month.order == dateOrder && month.separator == dateSeparator) {
        std::memcpy(out, month.text, sizeof out);
        const int dayOfMonth = day - month.first + 1;
        out[month.dayAt] = static_cast<char>('0' + dayOfMonth / 10);
        out[month.dayAt + 1] = static_cast<char>('0' + dayOfMonth % 10);
        return;
    }
    int parts[3];
    const char* order = kOrders[dateOrder];
    const int d = positionIn(order, 'D'), m = positionIn(order, 'M'), y = positionIn(order, 'Y');
    j_to_dmy(day, &parts[d], &parts[m], &parts[y]);
    const int year = parts[y];
    parts[y] %= 100;
    // Every part of a real date has two digits: written directly, as the
    // day checks format each day they pass.
    if (std::all_of(parts, parts + 3, [](int part) { return part >= 0 && part < 100; })) {
        char* at = out;
        for (int i = 0; i < 3; ++i) {
            if (i) *at++ = dateSeparator;
            *at++ = static_cast<char>('0' + parts[i] / 10);
            *at++ = static_cast<char>('0' + parts[i] % 10);
        }
        *at = '\0';
        month.first = day - (parts[d] - 1);
        month.next = month.first + daysInMonth(parts[m], year);
        month.order = dateOrder;
        month.separator = dateSeparator;
        month.dayAt = 3 * d;
        std::memcpy(month.text, out, sizeof out);
        return;
    }
    std::snprintf(out, sizeof out, "%02d%c%02d%c%02d", parts[0], dateSeparator, parts[1], dateSeparator, parts[2]);
}

}  // namespace

int dmy_to_j(int day, int month, int year) {
    int64_t months = int64_t{year} * 12 + (int64_t{month} - 1);
    int64_t days = daysFromCivil(ll::FloorDiv(months, 12), static_cast<int>(ll::FloorMod(months, 12)) + 1, 1) +
                   (int64_t{day} - 1) - kDayZero;
    return static_cast<int16_t>(days);
}

void j_to_dmy(int dayNumber, int* day, int* month, int* year) {
    using namespace std::chrono;
    year_month_day date{sys_days{days{kDayZero + static_cast<int16_t>(dayNumber)}}};
    *day = static_cast<int>(static_cast<unsigned>(date.day()));
    *month = static_cast<int>(static_cast<unsigned>(date.month()));
    *year = static_cast<int>(date.year());
}

void ReadIntlDateSettings() {
    int order = GetProfileInt("intl", "iDate", 0);
    dateOrder = order >= 0 && order <= 2 ? order : 0;
    char separator[8];
    GetProfileString("intl", "sDate", "/", separator, sizeof separator);
    dateSeparator = separator[0] ? separator[0] : '/';
}

char* jdate2str(int calendarDay) {
    static char text[kDateTextSize];
    formatDate(text, calendarDay);
    return text;
}

char* bdate2str(short businessDay) {
    static char text[kDateTextSize];
    formatDate(text, cfbday(businessDay));
    return text;
}

int str2jdate(const char* text) {
    const char* order = kOrders[dateOrder];
    int d = positionIn(order, 'D'), m = positionIn(order, 'M'), y = positionIn(order, 'Y');

    // Parts the text does not reach keep today's values (a weekend's Friday).
    int today[3];
    j_to_dmy(cfbday(GetDosDate()), &today[d], &today[m], &today[y]);
    int64_t parts[3] = {today[0], today[1], today[2]};
    parts[y] %= 100;

    int index = 0;
    bool inDigits = false;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p >= '0' && *p <= '9') {
            if (!inDigits) parts[index] = 0;
            inDigits = true;
            parts[index] = std::min(parts[index] * 10 + (*p - '0'), kPartLimit);
        } else {
            inDigits = false;
            index = (index + 1) % 3;
        }
    }

    int64_t year = parts[y];
    if (year < 50)
        year += 2000;
    else if (year < 100)
        year += 1900;
    return dmy_to_j(static_cast<int>(parts[d]), static_cast<int>(parts[m]), static_cast<int>(year));
}

short str2bdate(const char* text) { return ctbday(static_cast<short>(str2jdate(text))); }
