// LURMEN32: what report programs ask about a report. Which trading day a
// report made now belongs to (from the market hours of "sendar.ini"),
// whether a weekly report is due, the fonts, margins and generate switches
// of "TOVrpts.ini" in the project directory, and whether a user list holds
// groups. Every call reads the settings afresh; nothing is kept.
#pragma once

#include "platform/base/export.h"
#include "platform/winmsg/types.h"

#define LURMEN32_API LL_EXPORT

extern "C" {

// The calendar day of the report date: on a weekend or holiday the trading
// day before; on a trading day the day before until the market opens and,
// unless [config] intraday is "yes", until it closes; else today.
LURMEN32_API int GetJulianReportDate();
// The report date as a business day.
LURMEN32_API int GetBDayReportDate();
// 1 when the business day is the last trading day of its week: a Friday, a
// Thursday before a holiday Friday, a Wednesday before a holiday Thursday
// and Friday.
LURMEN32_API int isEndofWeek(int businessDay);
// 1 when the weekly report of the week ending on the date is due now.
LURMEN32_API int ShouldWeeklyReportPrint(const char* dateText);
// Fills the font from the section (defaults where keys are missing); the
// quality value read.
LURMEN32_API int GetProfileFont(const char* section, LOGFONT* font);
// 1 unless [Generate] key is 0.
LURMEN32_API int GetProfileGenerate(const char* key);
// [Margins] Top, Bottom, Left, Right (100 each by default); the right one.
LURMEN32_API int GetProfileMargins(int* top, int* bottom, int* left, int* right);
// 1 when a child of the list's top node has children of its own; 0 for a
// flat list, one that does not open, and a name that is no safe file stem.
LURMEN32_API int IsAGSList(const char* listName);
}
