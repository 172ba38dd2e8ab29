// Builds the demo's run of business days from the holiday calendar of the
// suite home ("holiday.idx" is read, or computed and stored, on the way).
#include "tools/mkdemo/days.h"

#include "market/calendar.h"
#include "market/datetext.h"
#include "market/daymath.h"

#include <chrono>

DemoDays MakeDemoDays(int endYear, int endMonth, int endDay, int years) {
    short last = ctbday(static_cast<short>(dmy_to_j(endDay, endMonth, endYear)));
    while (isBdayHoliday(last)) --last;

    // The same date the given number of years back (28 February for 29th).
    const int startDay = (endMonth == 2 && endDay == 29) ? 28 : endDay;
    const short startCalendar = static_cast<short>(dmy_to_j(startDay, endMonth, endYear - years));
    short first = ctbday(startCalendar);
    if (daywk(startCalendar) == 5 || daywk(startCalendar) == 6) ++first;  // weekend: the Monday
    while (isBdayHoliday(first)) ++first;

    DemoDays days;
    days.first = first;
    days.last = last;
    days.holiday.resize(last - first + 1);
    for (int i = 0; i < days.Count(); ++i) days.holiday[i] = isBdayHoliday(days.Day(i)) ? 1 : 0;
    return days;
}

int YearOfBusinessDay(int businessDay) {
    using namespace std::chrono;
    const int64_t calendarDay = 7 * ll::FloorDiv(businessDay, 5) + ll::FloorMod(businessDay, 5);
    const year_month_day date{sys_days{1979y / December / 31} + days{calendarDay}};
    return static_cast<int>(date.year());
}
