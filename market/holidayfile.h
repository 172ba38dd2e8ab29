// A copy of a run of years of "holiday.idx", taken with one open and one read,
// from which each year loads exactly as flush_in_holidays loads it while the
// file is unchanged. Internal to the calendar (the holiday cache uses it).
#pragma once

#include "market/api.h"

#include "market/calendar.h"

#include <vector>

class MOSKET32_API HolidayFileCopy {
public:
    // Reads whatever the file holds of the records of years first to last.
    HolidayFileCopy(int first, int last);

    // The year's record (first <= year <= last): from the copy when it holds
    // the year, else computed from the rules and stored in the file. 1 when
    // read or computed and stored; 0 before 1970 or when the file exists but
    // cannot be opened (no holidays), and when the computed year cannot be
    // stored (the record still holds the computed holidays).
    int Load(int year, HolidayRecord* record) const;

private:
    enum class State { kAbsent, kUnreadable, kRead };
    State state_;
    int first_;
    std::vector<unsigned char> bytes_;  // from the record of first_ on
};
