// Calendar conversions and holiday tests per call, each beside a baseline
// doing the same work directly: the same arithmetic inline, std::chrono's
// civil dates, a lookup in a precomputed array of holiday flags by business
// day, and, for a year not yet loaded, plain POSIX reads of the two holiday
// records the test needs.
#include "market/calendar.h"
#include "market/datetext.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kSpan = 8192;  // days cycled through, all inside 1990-2012
constexpr short kFirstDay = 3653;

std::string homeDir;

// --- calendar day to business day ----------------------------------------

void CtbdayLibrary(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ctbday(static_cast<short>(kFirstDay + (i++ & (kSpan - 1)))));
    }
}

void CtbdayInline(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        int c = kFirstDay + (i++ & (kSpan - 1));
        int w = c >= 0 ? c / 7 : (c - 6) / 7;
        int d = c - 7 * w;
        benchmark::DoNotOptimize(static_cast<short>(5 * w + (d < 4 ? d : 4)));
    }
}

void CfbdayLibrary(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cfbday(static_cast<short>(kFirstDay + (i++ & (kSpan - 1)))));
    }
}

void CfbdayInline(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        int b = kFirstDay + (i++ & (kSpan - 1));
        int w = b >= 0 ? b / 5 : (b - 4) / 5;
        benchmark::DoNotOptimize(static_cast<short>(7 * w + (b - 5 * w)));
    }
}

// --- day numbers and dates --------------------------------------------------

void DateOfDayLibrary(benchmark::State& state) {
    int i = 0, d, m, y;
    for (auto _ : state) {
        j_to_dmy(kFirstDay + (i++ & (kSpan - 1)), &d, &m, &y);
        benchmark::DoNotOptimize(d + m + y);
    }
}

void DateOfDayChrono(benchmark::State& state) {
    using namespace std::chrono;
    const sys_days dayZero = 1979y / December / 31;
    int i = 0;
    for (auto _ : state) {
        year_month_day date{dayZero + days{kFirstDay + (i++ & (kSpan - 1))}};
        benchmark::DoNotOptimize(static_cast<unsigned>(date.day()) + static_cast<unsigned>(date.month()) +
                                 static_cast<int>(date.year()));
    }
}

void DayOfDateLibrary(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        int k = i++ & 4095;
        benchmark::DoNotOptimize(dmy_to_j(1 + k % 28, 1 + k % 12, 1990 + k % 20));
    }
}

void DayOfDateChrono(benchmark::State& state) {
    using namespace std::chrono;
    const sys_days dayZero = 1979y / December / 31;
    int i = 0;
    for (auto _ : state) {
        int k = i++ & 4095;
        sys_days day = year{1990 + k % 20} / month{static_cast<unsigned>(1 + k % 12)} /
                       std::chrono::day{static_cast<unsigned>(1 + k % 28)};
        benchmark::DoNotOptimize(static_cast<int16_t>((day - dayZero).count()));
    }
}

// --- holidays, warm (one year) ---------------------------------------------

short businessDayOf(int d, int m, int y) { return ctbday(static_cast<short>(dmy_to_j(d, m, y))); }

void HolidayWarmLibrary(benchmark::State& state) {
    const short first = businessDayOf(5, 1, 1998);
    ResetHolidayCache();
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(isBdayHoliday(static_cast<short>(first + (i++ & 127))));
}

// The flags of the same 128 business days, worked out beforehand.
void HolidayWarmFlags(benchmark::State& state) {
    const short first = businessDayOf(5, 1, 1998);
    uint8_t flags[128];
    BdayHolidayFlags(first, 128, flags);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(flags[i++ & 127]);
}

// --- holidays of a year not yet loaded: the test reads the file -------------

const short kColdDays[2] = {businessDayOf(3, 7, 1992), businessDayOf(3, 7, 2008)};

void HolidayColdYearLibrary(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        ResetHolidayCache();
        benchmark::DoNotOptimize(isBdayHoliday(kColdDays[i++ & 1]));
    }
}

// The records of the day's year and the year before (a day's year may be the
// next one for its last day or two), read in one call, and their calendar
// days compared with the day's.
void HolidayColdYearPosix(benchmark::State& state) {
    const std::string path = homeDir + "holiday.idx";
    const int years[2] = {1992, 2008};
    constexpr int kStride = 224, kDaysAt = 2 + 10 * 20;
    unsigned char records[2 * kStride];
    int i = 0;
    for (auto _ : state) {
        const int k = i++ & 1;
        const short day = cfbday(kColdDays[k]);
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (pread(fd, records, sizeof records, (years[k] - 1 - 1970) * kStride) != sizeof records) std::abort();
        close(fd);
        int found = 0;
        for (int r = 0; r < 2; ++r)
            for (int slot = 0; slot < 10; ++slot) {
                const unsigned char* at = records + r * kStride + kDaysAt + 2 * slot;
                found |= static_cast<int16_t>(at[0] | at[1] << 8) == day;
            }
        benchmark::DoNotOptimize(found);
    }
}

BENCHMARK(CtbdayInline);
BENCHMARK(CtbdayLibrary);
BENCHMARK(CfbdayInline);
BENCHMARK(CfbdayLibrary);
BENCHMARK(DateOfDayChrono);
BENCHMARK(DateOfDayLibrary);
BENCHMARK(DayOfDateChrono);
BENCHMARK(DayOfDateLibrary);
BENCHMARK(HolidayWarmFlags);
BENCHMARK(HolidayWarmLibrary);
BENCHMARK(HolidayColdYearPosix);
BENCHMARK(HolidayColdYearLibrary);

}  // namespace

// The benchmarks run in a suite home of their own, whose "holiday.idx" holds
// every year they touch before the first one starts.
int main(int argc, char** argv) {
    char dir[] = "/tmp/calendar-bench.XXXXXX";
    if (!mkdtemp(dir)) return 1;
    homeDir = std::string(dir) + "/";
    setenv("TOV_HOME", homeDir.c_str(), 1);
    HolidayRecord record;
    for (int year = 1990; year <= 2012; ++year) flush_in_holidays(year, &record);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(dir);
    return 0;
}
