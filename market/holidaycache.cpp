// The process-wide holiday cache behind daywk, isBdayHoliday and
// BdayHolidayFlags. A day c belongs to the year Y = 1968 + (4c + 17532) div
// 1461 (its own year, or the next one for its last day or two) and is a
// holiday when the records of Y or Y - 1 list it. Each year's record is loaded
// once (the file read in one pass) and each year's days are kept as bitmaps,
// so a test is a few integer operations; the flags of runs of business days
// are kept as bytes, so a run is a copy. Single-threaded, as all its callers.
#include "market/calendar.h"
#include "market/daymath.h"
#include "market/holidayfile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

namespace {

// A 16-bit calendar day lies in the years 1890 to 2069; years before 1970
// have no holidays.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2069;
constexpr int kYears = kLastYear - kFirstYear + 1;

// Business days whose calendar day fits in 16 bits; cfbday of any other
// wraps around, so those are tested against the records themselves.
constexpr int kFirstPlainBday = -23405;
constexpr int kLastPlainBday = 23405;

int YearOf(int calendarDay) { return static_cast<int>(1968 + ll::FloorDiv(4 * int64_t{calendarDay} + 17532, 1461)); }

// The first calendar day of a year in the sense of YearOf.
int FirstDayOfYear(int year) { return static_cast<int>(-ll::FloorDiv(17532 - 1461 * int64_t{year - 1968}, 4)); }

// The first business day on or after a calendar day.
int FirstBdayFrom(int calendarDay) {
    return static_cast<int>(5 * ll::FloorDiv(calendarDay, 7) + std::min<int64_t>(ll::FloorMod(calendarDay, 7), 5));
}

bool IsPlain(int businessDay) { return businessDay >= kFirstPlainBday && businessDay <= kLastPlainBday; }

struct Year {
    bool loaded;  // record holds the year's holidays
    bool marked;  // the bitmaps below are built
    HolidayRecord record;
    int firstDay;       // first calendar day of the year
    int firstBday;      // first business day of the year
    uint64_t days[6];   // weekday holidays, by calendar day from firstDay
    uint64_t bdays[5];  // holidays, by business day from firstBday
};

struct HolidayCache {
    std::optional<HolidayFileCopy> file;  // the file as read at the first load
    Year years[kYears];
};

HolidayCache cache;

const HolidayRecord& RecordOf(int year) {
    Year& y = cache.years[year - kFirstYear];
    if (!y.loaded) {
        if (!cache.file) cache.file.emplace(kFirstYear, kLastYear);
        cache.file->Load(year, &y.record);
        y.loaded = true;
    }
    return y.record;
}

void Mark(uint64_t* bits, int index) { bits[index >> 6] |= uint64_t{1} << (index & 63); }
bool Marked(const uint64_t* bits, int index) { return (bits[index >> 6] >> (index & 63)) & 1; }

// The year's bitmaps: of the days the records of the year and of the year
// before list, those that belong to this year.
const Year& MarksOf(int year) {
    Year& y = cache.years[year - kFirstYear];
    if (y.marked) return y;
    const HolidayRecord& own = RecordOf(year);
    const HolidayRecord* before = year > kFirstYear ? &RecordOf(year - 1) : nullptr;
    y.firstDay = FirstDayOfYear(year);
    y.firstBday = FirstBdayFrom(y.firstDay);
    std::memset(y.days, 0, sizeof y.days);
    std::memset(y.bdays, 0, sizeof y.bdays);
    for (const HolidayRecord* r : {&own, before}) {
        if (!r) continue;
        for (int slot = 0; slot < kHolidaySlots; ++slot) {
            const int day = r->days[slot], bday = r->bdays[slot];
            if (day != 0 && YearOf(day) == year && ll::CalendarWeekday(day) < 5) Mark(y.days, day - y.firstDay);
            if (bday != 0 && IsPlain(bday) && YearOf(cfbday(static_cast<short>(bday))) == year)
                Mark(y.bdays, bday - y.firstBday);
        }
    }
    y.marked = true;
    return y;
}

bool Listed(const HolidayRecord& record, short businessDay) {
    for (int16_t holiday : record.bdays)
        if (holiday != 0 && holiday == businessDay) return true;
    return false;
}

// The flags of plain business days from kFirstPlainBday on, one byte each,
// built a block at a time when first asked for.
constexpr int kPlainBdays = kLastPlainBday - kFirstPlainBday + 1;
constexpr int kFlagBlock = 128;
constexpr int kFlagBlocks = (kPlainBdays + kFlagBlock - 1) / kFlagBlock;
bool flagged[kFlagBlocks];
uint8_t flags[kFlagBlocks * kFlagBlock];

// Flags of count plain business days from `day`, all in one year.
void MarkRun(int day, int count, uint8_t* out) {
    std::memset(out, 0, static_cast<size_t>(count));
    const int year = YearOf(cfbday(static_cast<short>(day)));
    if (year < kFirstYear) return;
    // Only the few marked days are visited.
    const Year& y = MarksOf(year);
    const int from = day - y.firstBday, to = from + count;  // bit indexes
    for (int word = from >> 6; word <= (to - 1) >> 6; ++word) {
        uint64_t bits = y.bdays[word];
        if (word == from >> 6) bits &= ~uint64_t{0} << (from & 63);
        if (word == (to - 1) >> 6 && (to & 63)) bits &= ~(~uint64_t{0} << (to & 63));
        for (; bits; bits &= bits - 1) out[64 * word + std::countr_zero(bits) - from] = 1;
    }
}

// Out of line, so that the copy is the C library's: inlined for a length
// known to be at most a block, it becomes a string move that starts slowly.
__attribute__((noinline)) void CopyFlags(uint8_t* to, const uint8_t* from, int n) {
    std::memcpy(to, from, static_cast<size_t>(n));
}

// The flags from plain day number `index` (counted from kFirstPlainBday) to
// the end of its block.
const uint8_t* FlagsFrom(int index) {
    const int block = index / kFlagBlock;
    if (!flagged[block]) {
        const int first = kFirstPlainBday + block * kFlagBlock;
        const int end = std::min(first + kFlagBlock, kLastPlainBday + 1);
        for (int day = first; day < end;) {  // a run per year the block touches
            const int year = YearOf(cfbday(static_cast<short>(day)));
            const int n = std::min(end, FirstBdayFrom(FirstDayOfYear(year + 1))) - day;
            MarkRun(day, n, flags + (day - kFirstPlainBday));
            day += n;
        }
        flagged[block] = true;
    }
    return flags + index;
}

}  // namespace

int daywk(short calendarDay) {
    const int weekday = ll::CalendarWeekday(calendarDay);
    const int year = YearOf(calendarDay);
    if (year < kFirstYear) return weekday;
    const Year& y = MarksOf(year);
    return weekday < 5 && Marked(y.days, calendarDay - y.firstDay) ? 7 : weekday;
}

int isBdayHoliday(short businessDay) {
    if (IsPlain(businessDay)) return *FlagsFrom(businessDay - kFirstPlainBday);
    const int year = YearOf(cfbday(businessDay));
    if (year < kFirstYear) return 0;
    return Listed(RecordOf(year), businessDay) || (year > kFirstYear && Listed(RecordOf(year - 1), businessDay)) ? 1
                                                                                                                 : 0;
}

void BdayHolidayFlags(short start, int count, uint8_t* holiday) {
    for (int i = 0; i < count;) {
        const short day = static_cast<short>(start + i);
        if (!IsPlain(day)) {
            holiday[i++] = static_cast<uint8_t>(isBdayHoliday(day));
            continue;
        }
        const int index = day - kFirstPlainBday;
        const int n = std::min({count - i, kFlagBlock - index % kFlagBlock, kLastPlainBday + 1 - day});
        CopyFlags(holiday + i, FlagsFrom(index), n);
        i += n;
    }
}

void ResetHolidayCache() {
    cache.file.reset();
    for (Year& y : cache.years) y.loaded = y.marked = false;
    std::fill(std::begin(flagged), std::end(flagged), false);
}
