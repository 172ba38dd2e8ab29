// Conversions between calendar and business day numbers, stepping over
// trading days, and today's date. Both numberings put day 0 on Monday
// 31 December 1979 and stay in 16 bits.
#include "market/calendar.h"

#include "market/datetext.h"
#include "market/daymath.h"
#include "platform/suiteio/clock.h"

#include <algorithm>

short ctbday(short calendarDay) {
    int64_t week = ll::FloorDiv(calendarDay, 7);
    int64_t weekday = calendarDay - 7 * week;
    return static_cast<short>(5 * week + std::min<int64_t>(weekday, 4));
}

short cfbday(short businessDay) {
    int64_t week = ll::FloorDiv(businessDay, 5);
    return static_cast<short>(7 * week + (businessDay - 5 * week));
}

int bdaywk(short businessDay) { return static_cast<int>(ll::FloorMod(businessDay, 5)); }

// Steps from day by step (negative: backwards) until n trading days are
// found, stopping at bound once a candidate passes it.
static short stepTradingDays(int weekly, short day, int n, int step, int bound) {
    bound = std::clamp<int>(bound, INT16_MIN, INT16_MAX);
    auto passed = [&](int candidate) { return step < 0 ? candidate < bound : candidate > bound; };
    int result = day;
    int candidate = day + step;
    for (int found = 0; found < n; candidate += step) {
        if (passed(candidate)) return static_cast<short>(bound);
        if (weekly || daywk(cfbday(static_cast<short>(candidate))) != 7) {
            ++found;
            result = candidate;
        }
    }
    return static_cast<short>(result);
}

short nAgo(int weekly, short day, int n, int lowerBound) {
    return stepTradingDays(weekly, day, n, weekly ? -5 : -1, lowerBound);
}

short nAhead(int weekly, short day, int n, int upperBound) {
    return stepTradingDays(weekly, day, n, weekly ? 5 : 1, upperBound);
}

int GetRealDosDate() {
    std::tm now = TOV_LocalNow();
    return dmy_to_j(now.tm_mday, now.tm_mon + 1, now.tm_year + 1900);
}

short GetDosDate() { return ctbday(static_cast<short>(GetRealDosDate())); }
