// The date built-ins: the report and rule dates, going back periods, making
// a business day from a calendar date, counting periods to the rule date and
// the parts of the rule date.
#include "market/calendar.h"
#include "market/datetext.h"
#include "rules/internal/calls.h"
#include "rules/internal/dates.h"
#include "rules/internal/routines.h"

namespace ll::rules {
namespace {

short BusinessDay(const uint32_t* a) { return ctbday(static_cast<short>(dmy_to_j(Int(a, 1), Int(a, 0), Int(a, 2)))); }

// The rule date's calendar parts: 0 day, 1 month, 2 year.
int CalendarPart(int part) {
    int parts[3];
    j_to_dmy(cfbday(Run().ruleDate), &parts[0], &parts[1], &parts[2]);
    return parts[part];
}

}  // namespace

void ReportDate(Machine& m, const uint32_t*) { GiveInteger(m, Run().reportDate); }
void RuleDate(Machine& m, const uint32_t*) { GiveInteger(m, Run().ruleDate); }
void NoDate(Machine& m, const uint32_t*) { GiveInteger(m, kNoDate); }

void ResetDate(Machine& m, const uint32_t*) {
    Run().ruleDate = Run().reportDate;
    GiveInteger(m, 1);
}

void SetDate(Machine& m, const uint32_t* a) {
    Ticker* ticker = BoundTicker(m);
    GiveInteger(m, ticker ? DateBack(ticker, Run().ruleDate, Int(a, 0), m) : kNoDate);
}

void MakeDate(Machine& m, const uint32_t* a) { GiveInteger(m, BusinessDay(a)); }

// Trading periods from the date to the rule date; 0 and the flag when the
// date lies before the first data or steps back over holidays past it.
void OffsetToDate(Machine& m, const uint32_t* a) {
    Ticker* ticker = BoundTicker(m);
    if (!ticker) return GiveInteger(m, 0);
    const int date = BusinessDay(a);
    const int first = ticker->GetFirstData();
    VPriceArray& prices = ticker->GetPriceArray();
    int back = date;
    while (back >= first && prices[static_cast<short>(back)].weekday == 7) --back;
    if (back < first) {
        m.SetInvalid();
        return GiveInteger(m, 0);
    }
    const int step = ticker->isWeekly() ? 5 : 1;
    int count = 0;
    for (int day = Run().ruleDate; day > date && day > first; day -= step)
        if (prices[static_cast<short>(day)].weekday != 7) ++count;
    GiveInteger(m, count);
}

void Month(Machine& m, const uint32_t*) { GiveInteger(m, CalendarPart(1)); }
void Day(Machine& m, const uint32_t*) { GiveInteger(m, CalendarPart(0)); }
void Year(Machine& m, const uint32_t*) { GiveInteger(m, CalendarPart(2)); }
void DayOfWeek(Machine& m, const uint32_t*) { GiveInteger(m, bdaywk(Run().ruleDate)); }

}  // namespace ll::rules
