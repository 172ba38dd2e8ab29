// Seconds since midnight as hours, minutes and seconds, as clock text, and
// the local time of day from the suite's one clock.
#include "market/datetext.h"

#include "platform/suiteio/clock.h"

#include <cstdio>

void t_to_hms(int seconds, int* hours, int* minutes, int* secs) {
    *hours = seconds / 3600;
    *minutes = seconds % 3600 / 60;
    *secs = seconds % 60;
}

int hms_to_t(int hours, int minutes, int secs) { return 3600 * hours + 60 * minutes + secs; }

int GetDosTime() {
    std::tm now = TOV_LocalNow();
    return hms_to_t(now.tm_hour, now.tm_min, now.tm_sec);
}

char* time2str(int seconds) {
    static char text[40];  // any three ints fit
    int h, m, s;
    t_to_hms(seconds, &h, &m, &s);
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
    return text;
}
