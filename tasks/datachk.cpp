// DataChk's run and the order of one ticker's checks.
#include "tasks/datachk.h"

#include "market/calendar.h"
#include "market/datetext.h"
#include "platform/base/fixedtext.h"
#include "platform/suiteio/log.h"

#include <algorithm>

// Runs the chosen checks on each selected ticker, dates first and then days. The date checks may
// move the first and last dates they are handed, so the day checks cover the range as it stands
// after any repair.
DataChk::DataChk(TicTaskStruct* task, int init, int disable) : CTictask(task, init, disable) {}

namespace {

// Negative and end-date checks count as repairs because they write to the ticker, which must then
// be opened read/write.
bool AnyRepair(const CheckStruct& c) {
    return c.fixOpens || c.fixFirstDate || c.checkNegative || c.fixZeroFields || c.checkEndDate;
}

}  // namespace

void DataChk::StartCheck(HWND window, CheckStruct* options) {
    ll::CopyText(taskStruct->name, "Check Ticker Data");
    check = options;
    if (AnyRepair(*check)) taskStruct->tickerOpenMode = TICKER_READWRITE;
    {
        ll::LogRun logging;  // a finding per day of many tickers: the log stays open
        StartTask(window, 0);
    }
    if (AnyRepair(*check)) PostTOVTickerChangedMessage();
}

void DataChk::DoTask() {
    name = current.tickerName;
    attributes = ticker->GetAttributes();
    short first = ticker->GetFirstData(), last = ticker->GetLastData();
    bool go = true;
    if (check->checkFirstDate || check->fixFirstDate) go = FirstDateCheck(first, last);
    if (go && check->checkEndDate) go = EndDateCheck(first, last);
    if (go && !CancelTest()) {
        if (check->useRange) {
            // The range only narrows the history: data for days 100 to 200 with a range of 150 to
            // 300 checks 150 to 200.
            first = std::max<short>(first, check->rangeStart);
            last = std::min<short>(last, check->rangeEnd);
            while (first <= last && isBdayHoliday(first)) ++first;
        }
        attributes = ticker->GetAttributes();  // the date checks may have opened it afresh
        DayChecks(first, last);
    }
    if (progress && progress->Canceled()) cancelled = 1;
    SetActionLine(" ");
    SetActionLine2(" ");
}

void DataChk::Log(const std::string& text) {
    TOV_Log(text.c_str());
    tickerError = 1;
}

void DataChk::LogDay(short day, const std::string& text) { Log(name + " - " + bdate2str(day) + " - " + text); }

bool DataChk::Has(int attribute) const { return (attributes & attribute) != 0; }

// The flush follows each stored record, so a repair does not wait for the ticker to close.
void DataChk::Store(tagPriceData& record, short day) {
    ticker->GetPriceArray()[day] = record;
    ticker->GetPriceArray().Flush();
}
