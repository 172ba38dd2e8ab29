// The standard expiration day of listed options: the third Friday of the
// month, moved back to the business day before when it is a holiday. The
// week count starts from the month's first weekday, holiday or not.
#include "market/options.h"

#include "market/calendar.h"
#include "market/datetext.h"

int Get3rdFridayDate(int month, int year) {
    if (year < 100) year += year >= 50 ? 1900 : 2000;

    // The first Monday-to-Friday of the month. A holiday on it still counts:
    // skipping a Friday holiday would land in the next week, a Friday late.
    short day = static_cast<short>(dmy_to_j(1, month, year));
    for (int weekday = daywk(day); weekday == 5 || weekday == 6; weekday = daywk(day)) ++day;

    short first = ctbday(day);
    int friday = first - bdaywk(first) + 4 + 10;
    while (isBdayHoliday(static_cast<short>(friday))) --friday;
    return friday;
}
