// The capital-gain holding period of a closed position. Sales closed in 1997
// fall under that year's rules: a mid term between one year and eighteen
// months, except for sales from 7 May to 28 July 1997, which were long term
// after one year. Other years know short and long term only.
#include "portfolio/core/transaction.h"

#include "market/calendar.h"
#include "market/datetext.h"

namespace {

short BusinessDay(int day, int month, int year) { return ctbday(static_cast<short>(dmy_to_j(day, month, year))); }

}  // namespace

char Transaction::CapitalGainTerm() const {
    if (status != 'C') return ' ';
    int day = 0, month = 0, year = 0;
    j_to_dmy(cfbday(openDate), &day, &month, &year);
    const short yearOn = BusinessDay(day, month, year + 1);
    int closeDay = 0, closeMonth = 0, closeYear = 0;
    j_to_dmy(cfbday(lastDate), &closeDay, &closeMonth, &closeYear);
    const short closed = lastDate;

    if (closeYear < 1997) return closed > yearOn ? 'L' : 'S';
    if (closeYear > 1997) return closed > ctbday(static_cast<short>(cfbday(yearOn) + 1)) ? 'L' : 'S';
    if (yearOn > closed) return 'S';
    const int laterMonth = month + 6;
    const short eighteenMonths =
        laterMonth > 12 ? BusinessDay(day, laterMonth - 12, year + 2) : BusinessDay(day, laterMonth, year + 1);
    if (closed > eighteenMonths) return 'L';
    if (closed < BusinessDay(7, 5, 1997) || closed >= BusinessDay(29, 7, 1997)) return 'M';
    return closed > yearOn ? 'L' : 'M';
}
