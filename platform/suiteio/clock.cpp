// The suite's one clock. Precedence: a time fixed by TOV_SetNow, then a time
// fixed for the process by $TOV_CLOCK ("YYYY-MM-DD HH:MM:SS", local time),
// then the system clock. A malformed $TOV_CLOCK is ignored.
#include "platform/suiteio/clock.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<int64_t> fixedNow{0};

// The time $TOV_CLOCK names, or 0 when it is unset or malformed.
int64_t environmentClock() {
    const char* text = std::getenv("TOV_CLOCK");
    if (!text) return 0;
    std::tm t{};
    char extra;
    if (std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%c", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min,
                    &t.tm_sec, &extra) != 6)
        return 0;
    if (t.tm_mon < 1 || t.tm_mon > 12 || t.tm_mday < 1 || t.tm_mday > 31 || t.tm_hour > 23 || t.tm_min > 59 ||
        t.tm_sec > 59 || t.tm_year < 1970 || t.tm_hour < 0 || t.tm_min < 0 || t.tm_sec < 0)
        return 0;
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    t.tm_isdst = -1;
    std::time_t when = std::mktime(&t);
    return when > 0 ? static_cast<int64_t>(when) : 0;
}

}  // namespace

int64_t TOV_Now() {
    if (int64_t fixed = fixedNow.load()) return fixed;
    if (int64_t fromEnvironment = environmentClock()) return fromEnvironment;
    return static_cast<int64_t>(std::time(nullptr));
}

std::tm TOV_LocalNow() {
    std::time_t now = static_cast<std::time_t>(TOV_Now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

void TOV_SetNow(int64_t secondsSinceEpoch) { fixedNow.store(secondsSinceEpoch); }
