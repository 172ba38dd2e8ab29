// Feeds arbitrary bytes to the calendar as "holiday.idx": every year's record
// read (a year the file lacks is computed and stored), each name within its
// 20 bytes, and the holiday flags of every business day the same whether
// asked one day at a time or for a run of days.
#include "market/calendar.h"
#include "tests/fuzz/support/fuzzhome.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    lltest::WriteFuzzFile(lltest::FuzzHome() + "holiday.idx", data, size);
    ResetHolidayCache();
    // The years a file of this size reaches into, and one beyond.
    const int lastYear = 1970 + static_cast<int>(size / 224) + 1;
    for (int year = 1969; year <= lastYear && year <= 2100; ++year) {
        HolidayRecord record;
        std::memset(&record, 0x55, sizeof record);
        flush_in_holidays(year, &record);
        for (const char* name : record.names)
            if (!std::memchr(name, 0, kHolidayNameSize)) std::abort();
    }
    ResetHolidayCache();
    constexpr short kFirst = -2700;  // late in 1969: business day 0 is 31 December 1979
    constexpr int kDays = 16384;     // into the 2030s
    static uint8_t flags[kDays];
    BdayHolidayFlags(kFirst, kDays, flags);
    for (int i = 0; i < kDays; ++i)
        if (flags[i] != isBdayHoliday(static_cast<short>(kFirst + i))) std::abort();
    return 0;
}
