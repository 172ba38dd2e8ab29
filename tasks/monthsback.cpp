// DateNMonthsBack: calendar-month steps on business days. A day of the month
// that the target month lacks runs on into the next month, as the calendar's
// day arithmetic gives it.
#include "tasks/utilities.h"

#include "market/calendar.h"
#include "market/datetext.h"

short DateNMonthsBack(short day, int months) {
    if (months == 0) return day;
    int dayOfMonth, month, year;
    j_to_dmy(cfbday(day), &dayOfMonth, &month, &year);
    month -= months % 12;
    year -= months / 12;
    if (month < 1) {
        month += 12;
        --year;
    } else if (month > 12) {
        month -= 12;
        ++year;
    }
    short result = ctbday(static_cast<short>(dmy_to_j(dayOfMonth, month, year)));
    while (isBdayHoliday(result)) ++result;
    return result;
}
