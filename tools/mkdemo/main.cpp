// mkdemo: writes a demo database into a suite home. The clock is fixed at
// noon of the last demo day before anything asks for "today", so a seed and
// a set of options always give the same files.
#include "market/calendar.h"
#include "market/datetext.h"
#include "platform/suiteio/clock.h"
#include "tools/mkdemo/build.h"
#include "tools/mkdemo/cd.h"
#include "tools/mkdemo/days.h"
#include "tools/mkdemo/fundplan.h"
#include "tools/mkdemo/home.h"
#include "tools/mkdemo/options.h"
#include "tools/mkdemo/universe.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace {

// Parses the options, fixes the clock, then takes one of two paths: a data CD, or a database in
// the suite home. The clock is set before either path starts, since both work from the same end
// date. The database path must ready the home first, because that step changes the current
// directory and loads the settings. Bad options exit with 2, a failed run with 1, and both report
// on stderr.
void FixClock(const DemoOptions& options) {
    std::tm noon{};
    noon.tm_year = options.endYear - 1900;
    noon.tm_mon = options.endMonth - 1;
    noon.tm_mday = options.endDay;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    TOV_SetNow(static_cast<int64_t>(std::mktime(&noon)));
}

std::string IsoDate(short businessDay) {
    // The business day number is first turned into a calendar day number by cfbday, since j_to_dmy
    // splits only the latter.
    int day = 0, month = 0, year = 0;
    j_to_dmy(cfbday(businessDay), &day, &month, &year);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

int TradingDays(const DemoDays& days) {
    int count = 0;
    // Count() also covers days without trading, so the total reported at the end can be smaller
    // than Count().
    for (int i = 0; i < days.Count(); ++i) count += days.Trading(i) ? 1 : 0;
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    DemoOptions options;
    std::string error;
    if (!ParseDemoOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "mkdemo: %s\n%s", error.c_str(), DemoUsage());
        return 2;
    }
    // Help is looked at only after the whole command line has parsed, so "--help --years 0" still
    // ends with the error and exit code 2.
    if (options.help) {
        std::fputs(DemoUsage(), stdout);
        return 0;
    }
    FixClock(options);
    if (!options.cd.empty()) {
        // This path returns on success and on failure, so main never goes on from here to
        // PrepareDemoHome.
        if (WriteDemoCd(options, MakeDemoDays(options.endYear, options.endMonth, options.endDay, options.years), error))
            return 0;
        std::fprintf(stderr, "mkdemo: %s\n", error.c_str());
        return 1;
    }
    if (!PrepareDemoHome(options, error)) {
        std::fprintf(stderr, "mkdemo: %s\n", error.c_str());
        return 1;
    }
    const DemoDays days = MakeDemoDays(options.endYear, options.endMonth, options.endDay, options.years);
    const Universe universe = PlanUniverse(options, days);
    if (!BuildDemoDatabase(options.seed, universe, days, error)) {
        std::fprintf(stderr, "mkdemo: %s\n", error.c_str());
        return 1;
    }
    if (!options.quiet)
        std::printf(
            "mkdemo: %d tickers, %zu markets, 4 lists, 3 portfolio accounts, fundamentals rated by %s, %d days (%s to "
            "%s) in %s\n",
            universe.TickerCount(), universe.markets.size(), kStrategyName, TradingDays(days),
            IsoDate(days.first).c_str(), IsoDate(days.last).c_str(), DemoHome().c_str());
    return 0;
}
