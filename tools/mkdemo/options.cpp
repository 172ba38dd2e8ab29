// Parsing and checking mkdemo's options. Limits keep every date of the demo
// inside the 16-bit day numbers and the holiday calendar (1970 on), and keep
// the symbol space large enough for the number of stocks asked for.
#include "tools/mkdemo/options.h"

#include "market/datetext.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Reads the command line into DemoOptions, which the caller hands in with its defaults already
// set. Each argument is matched in turn, and the text of a number or date goes through ParseNumber
// or ParseDate, which change their output only when the whole text is valid. Options are stored as
// they are met, so a repeated one takes its last value, and after a false return the struct may be
// partly filled and should not be used. The check that ties years to the end date waits until the
// loop is over.
constexpr int kMaxStocks = 30000;
constexpr int kMaxYears = 30;

bool ParseNumber(const char* text, uint64_t max, uint64_t& out) {
    // A text starting with '-' is refused because strtoull would accept it and wrap: "-1" would
    // become the largest 64-bit value.
    if (!text || !*text || *text == '-' || *text == '+') return false;
    // strtoull sets errno on overflow but never clears it. The check matters most for --seed: its
    // limit is UINT64_MAX, the very value an overflow returns, so value > max could not catch it.
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    // *end catches trailing text as in "12x", and also text without digits, where end stays at the
    // start.
    if (errno != 0 || *end != '\0' || value > max) return false;
    out = value;
    return true;
}

bool ParseDate(const char* text, DemoOptions& options) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The %c is there to catch anything after the day: "2026-11-30x" converts four items and fails
    // the test for exactly three. Shorter parts such as "2026-1-5" are accepted.
    if (!text || std::sscanf(text, "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
    if (y < 1972 || y > 2068 || m < 1 || m > 12 || d < 1 || d > 31) return false;
    int dd = 0, mm = 0, yy = 0;
    // Converting to a day number and back shows whether the month has that day; an impossible date
    // does not come back the same.
    j_to_dmy(dmy_to_j(d, m, y), &dd, &mm, &yy);
    if (dd != d || mm != m || yy != y) return false;  // e.g. 31 April
    options.endYear = y;
    options.endMonth = m;
    options.endDay = d;
    return true;
}

}  // namespace

const char* DemoUsage() {
    // The limits are spelled out here and again in the error messages below, so a change to
    // kMaxStocks, kMaxYears or the date range must be made in all of them.
    return "usage: mkdemo [--home DIR] [--seed N] [--stocks N] [--years N] [--end YYYY-MM-DD]\n"
           "              [--quiet] [--force] [--cd DIR]\n"
           "Writes a demo database into the suite home (DIR, else $TOV_HOME or the default),\n"
           "with fundamentals for its stocks rated by the strategy VALUE.\n"
           "  --seed N      random seed (default 1); the same options give the same files\n"
           "  --stocks N    number of stocks, 1-30000 (default 400)\n"
           "  --years N     years of daily prices, 1-30 (default 10)\n"
           "  --end DATE    last day of the prices (default 2026-11-30)\n"
           "  --cd DIR      write a data CD into the empty folder DIR (master table and one\n"
           "                data file a ticker, upper-case names) instead of a database\n"
           "  --quiet       print nothing on success\n"
           "  --force       replace an existing database: empties data/equity, data/market\n"
           "                and data/group of the home, and its lists, fundamentals\n"
           "                settings and rating report first\n";
}

bool ParseDemoOptions(int argc, char** argv, DemoOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Null for the last argument; the flags are matched before this is tested, so they can
        // stand last.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        uint64_t number = 0;
        bool takesValue = true;
        if (std::strcmp(arg, "--quiet") == 0) {
            options.quiet = true;
            takesValue = false;
        } else if (std::strcmp(arg, "--force") == 0) {
            options.force = true;
            takesValue = false;
        } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            options.help = true;
            takesValue = false;
        } else if (!value) {
            // Every branch after this one may read value without a null check. An unknown option
            // in last place also ends here, hence the double wording.
            error = std::string("missing value or unknown option: ") + arg;
            return false;
        } else if (std::strcmp(arg, "--home") == 0) {
            // An empty string has to be refused, since an empty home or cd means elsewhere that
            // the option was not given.
            if (!*value) {
                error = "--home needs a directory";
                return false;
            }
            options.home = value;
        } else if (std::strcmp(arg, "--cd") == 0) {
            if (!*value) {
                error = "--cd needs a directory";
                return false;
            }
            options.cd = value;
        } else if (std::strcmp(arg, "--seed") == 0) {
            if (!ParseNumber(value, UINT64_MAX, number)) {
                error = "--seed needs a whole number";
                return false;
            }
            options.seed = number;
        } else if (std::strcmp(arg, "--stocks") == 0) {
            // ParseNumber checks only the upper limit, so 0 is refused separately; 30000 at most
            // also makes the cast to int lossless.
            if (!ParseNumber(value, kMaxStocks, number) || number == 0) {
                error = "--stocks needs a number from 1 to 30000";
                return false;
            }
            options.stocks = static_cast<int>(number);
        } else if (std::strcmp(arg, "--years") == 0) {
            if (!ParseNumber(value, kMaxYears, number) || number == 0) {
                error = "--years needs a number from 1 to 30";
                return false;
            }
            options.years = static_cast<int>(number);
        } else if (std::strcmp(arg, "--end") == 0) {
            if (!ParseDate(value, options)) {
                error = "--end needs a date YYYY-MM-DD from 1972-01-01 to 2068-12-31";
                return false;
            }
        } else {
            error = std::string("unknown option: ") + arg;
            return false;
        }
        // Steps over the value just used, so that it is not read as an option in the next round.
        if (takesValue) ++i;
    }
    // Holidays are known from 1970 on; the first year must have them.
    if (options.endYear - options.years < 1971) {
        // An end in 1990 allows 19 years (1990 - 19 = 1971) but not 20. Testing here, after the
        // loop, lets --years and --end come in either order.
        error = "--years reaches back before 1971";
        return false;
    }
    return true;
}
