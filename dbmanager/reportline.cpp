/*
 * Turns master records into the fixed-column text lines of the list reports, and builds the header
 * above them. Both public functions start an empty string and append one column at a time through
 * Column, using the same width constants, so the header stays aligned with the lines only while
 * both add the same columns in the same order.
 */
#include "dbmanager/reportline.h"

#include "market/classtype.h"
#include "market/datetext.h"
#include "market/masterlist.h"

#include <cstring>
#include <string_view>

namespace {

constexpr int kTicker = 8, kDescription = 35, kMarket = 2, kUserCode = 6, kFlag = 1, kDate = 8;
constexpr char kIndent[] = "    ";

// Nothing is cut: at width 8, "IBM" gets 7 blanks to reach 10, while a text of 10 or more runs
// straight into the next column.
void Column(std::string& line, std::string_view text, int width) {
    line += text;
    if (text.size() < static_cast<size_t>(width + 2)) line.append(width + 2 - text.size(), ' ');
}

std::string_view Field(const char* field, size_t size) { return std::string_view(field, strnlen(field, size)); }

// Member and Group both spend four extra blanks, so the description starts at offset 14 in either
// form and at 10 in Narrow; ReportHeader's kTicker + 4 matches this.
void Ticker(std::string& line, std::string_view ticker, ReportForm form) {
    if (form == ReportForm::Member) line += kIndent;
    Column(line, ticker, kTicker);
    if (form == ReportForm::Group) line += kIndent;
}

}  // namespace

std::string FormatTickerLine(const SymDesc& record, int hasRecord, ReportForm form, int shortLine) {
    std::string line;
    line.reserve(96);
    Ticker(line, Field(record.ticker, sizeof record.ticker), form);
    Column(line, Field(record.description, sizeof record.description), kDescription);
    if (shortLine) return line;
    const bool group = IsGroupClass(static_cast<ClassType>(record.classType));
    const bool marks = !hasRecord;
    // A group that has a record still shows its own user code, status and date; just market and
    // options are starred.
    Column(line, marks || group ? "**" : Field(record.market, sizeof record.market), kMarket);
    Column(line, marks ? "******" : Field(record.urc, sizeof record.urc), kUserCode);
    Column(line, marks || group ? "*" : record.options ? "Y" : "N", kFlag);
    Column(line, marks ? "*" : record.active ? "A" : "I", kFlag);
    Column(line, marks ? "********" : bdate2str(record.FirstDate), kDate);
    return line;
}

std::string ReportHeader(ReportForm form, int full) {
    std::string line;
    if (form == ReportForm::Narrow)
        Column(line, "symbol", kTicker);
    else
        Column(line, "symbol", kTicker + 4);
    if (!full) return line;
    Column(line, "description", kDescription);
    Column(line, "mk", kMarket);
    Column(line, "ucode", kUserCode);
    Column(line, "o", kFlag);
    Column(line, "s", kFlag);
    Column(line, "fdate", kDate);
    return line;
}
