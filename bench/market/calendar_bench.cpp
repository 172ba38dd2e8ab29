// Calendar conversions and holiday tests per call, each beside a baseline
// doing the same work directly: the same arithmetic inline, std::chrono's
// civil dates, a scan of a precomputed holiday array, and plain POSIX reads
// of the two holiday records a change of year loads.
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

void HolidayWarmArray(benchmark::State& state) {
    const short first = businessDayOf(5, 1, 1998);
    HolidayRecord years[2];
    flush_in_holidays(1998, &years[0]);
    flush_in_holidays(1997, &years[1]);
    int i = 0;
    for (auto _ : state) {
        short b = static_cast<short>(first + (i++ & 127));
        int found = 0;
        for (const HolidayRecord& r : years)
            for (short h : r.bdays) found |= h != 0 && h == b;
        benchmark::DoNotOptimize(found);
    }
}

// --- holidays across a change of year (two records loaded per call) ----------

void HolidayYearChangeLibrary(benchmark::State& state) {
    const short days[2] = {businessDayOf(3, 7, 1992), businessDayOf(3, 7, 2008)};
    ResetHolidayCache();
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(isBdayHoliday(days[i++ & 1]));
}

void HolidayYearChangePosix(benchmark::State& state) {
    const std::string path = homeDir + "holiday.idx";
    const int years[2] = {1992, 2008};
    unsigned char record[222];
    int i = 0;
    for (auto _ : state) {
        int year = years[i++ & 1];
        for (int y : {year, year - 1}) {
            int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (pread(fd, record, sizeof record, (y - 1970) * 224) != sizeof record) std::abort();
            close(fd);
            benchmark::DoNotOptimize(record);
        }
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
BENCHMARK(HolidayWarmArray);
BENCHMARK(HolidayWarmLibrary);
BENCHMARK(HolidayYearChangePosix);
BENCHMARK(HolidayYearChangeLibrary);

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
