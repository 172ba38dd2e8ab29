// DataChk: the ticker data check. Each selected ticker's history is checked
// day by day against the rules a CheckStruct chooses; every finding is one
// log line starting with the symbol (and the day's date text) and sets
// tickerError. Repairs go straight into the ticker's cache and file.
#pragma once

#include "tasks/api.h"

#include "tasks/tictask.h"

#include <cstdint>
#include <string>

#pragma pack(push, 1)
struct CheckStruct {
    int32_t useRange;    // check only rangeStart to rangeEnd
    int16_t rangeStart;  // business days
    int16_t rangeEnd;
    int32_t checkRanges;    // close, high and low against each other
    int32_t fixOpens;       // an open outside the day's range moves onto it (repair)
    int32_t reportMissing;  // runs of days without prices
    int32_t fixZeroFields;  // partly zero records reported and cleared (repair)
    int32_t checkVariance;  // day-to-day changes beyond variancePercent
    int32_t variancePercent;
    char varianceOp;  // the price filter: 'G' >=, 'L' <=, 'Q' =, 'R' >, else <
    float varianceLimit;
    int32_t checkVolume;     // days without volume
    int32_t checkFirstDate;  // a first date before the first day with data
    int32_t fixFirstDate;    // moves the first date (repair)
    int32_t checkNegative;   // negative values reset (repair)
    int32_t checkEndDate;    // a last date in the future trimmed (repair)
};
#pragma pack(pop)
static_assert(sizeof(CheckStruct) == 57);

struct tagPriceData;

class HABLEN32_API DataChk : public CTictask {
public:
    DataChk(TicTaskStruct* task, int init, int disableOwner);

    // "Check Ticker Data"; with a repair option the tickers open read/write
    // and TickerChanged is posted after the run.
    void StartCheck(HWND window, CheckStruct* options);
    void DoTask() override;

    CheckStruct* check = nullptr;

private:
    // The four checks; each returns 0 when the ticker's checks end.
    int FirstDateCheck(short& first, short last);
    int EndDateCheck(short& first, short& last);
    // 1 when the day has no data (or was cleared as partly zero).
    int ZeroFieldCheck(tagPriceData& record, short day, int report);
    void DayChecks(short start, short end);

    // The parts of a day's check.
    void NegativeCheck(tagPriceData& record, short day, bool& dataReset, bool& volumeFixed);
    void RangeCheck(tagPriceData& record, short day, bool& opensUnfixed);
    void VarianceCheck(const tagPriceData& record, const tagPriceData& previous, short day);
    void ReportRun(short from, short to);

    // Moves the ticker's first date; logs the result. 0 when it cannot be reopened.
    int MoveFirstDate(short& first, short day);
    // Starts the ticker afresh at first (empty: last is first - 1) as a
    // header-only copy installed over it; logs a failure.
    bool Restart(short first, short last);
    void Store(tagPriceData& record, short day);
    void Log(const std::string& text);
    // "name - date - text".
    void LogDay(short day, const std::string& text);
    // Whether the ticker in hand has the attribute, as read when it was opened.
    bool Has(int attribute) const;

    std::string name;
    int attributes = 0;
};
