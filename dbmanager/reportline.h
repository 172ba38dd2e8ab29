// A line of the list reports from a master record: ticker, description,
// market, user code, options, status and first date, each padded with
// blanks to its width plus two (a text that long or longer gets none).
#pragma once

#include <string>

struct SymDesc;

// Narrow: the master and exception reports; Member: a list member, four
// blanks before the ticker; Group: a list level, four blanks after it.
enum class ReportForm { Narrow, Member, Group };

// With hasRecord 0 the columns after the description show their "no record"
// marks; a short line stops after the description.
std::string FormatTickerLine(const SymDesc& record, int hasRecord, ReportForm form, int shortLine);

// The header: "symbol" in the form's ticker width, with every other column
// when full.
std::string ReportHeader(ReportForm form, int full);
