// Dates of the service drivers in their three forms: the text MM/DD/YY of
// requests and records, a calendar-day number and a trading-day number that
// counts Monday to Friday only. Both numbers are 16-bit; day 0 and trading
// day 0 are Monday 31 December 1979. Holidays are not known here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The calendar day that stands for no date.
inline constexpr int16_t kNoDate = -32768;

// The calendar day of a date (four-digit year), kept in 16 bits.
int16_t CalendarDay(int month, int day, int year);

struct CivilDate {
    int month, day, year;
};
CivilDate DateOfDay(int16_t day);

// 0 Monday ... 4 Friday, 5 Saturday, 6 Sunday, for days before day 0 too.
int Weekday(int16_t day);

// "MM/DD/YY", the year modulo 100.
std::string DayText(int16_t day);

// The calendar day of "M/D/Y": a year below 50 lies in 2000-2049, one of 50
// to 99 in 1950-1999, a longer one is taken whole; missing or malformed parts
// read as 0.
int16_t DayFromText(std::string_view text);

// Saturday and Sunday give the number of the Monday that follows.
int16_t TradingDayOf(int16_t day);
int16_t DayOfTradingDay(int16_t tradingDay);

// The local date of the suite's clock as a calendar day, moved back to the
// Friday before when it falls on a weekend.
int16_t TodayDay();
