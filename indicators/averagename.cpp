// Names built from a period: "21d ST MA", "10w ST ESA", "100p LT MA".
#include "indicators/internal/averages.h"

#include "indicators/library.h"
#include "market/ticker.h"

#include <cstdio>

namespace ll {

const char* PeriodName(char (&buffer)[64], IndicatorLibrary* library, int period, const char* name) {
    char unit = 'p';
    if (library->GetLibType() == 0) {
        Ticker* ticker = library->GetTicker();
        unit = ticker && ticker->isWeekly() ? 'w' : 'd';
    }
    std::snprintf(buffer, sizeof buffer, "%d%c %s", period, unit, name);
    return buffer;
}

}  // namespace ll
