// The holiday file "holiday.idx" in the project directory: one 224-byte
// record per year at (year - 1970) * 224, holding the year (int16), ten names
// of 20 bytes and ten calendar days (int16), little-endian; the last two bytes
// are never written. A record counts only when its year field matches. Years
// are read a run at a time, in one call, and loaded from that copy.
#include "market/calendar.h"
#include "market/holidayfile.h"
#include "market/holidayrules.h"
#include "platform/base/le.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/home.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int kFirstYear = 1970;
constexpr int kLastYear = INT16_MAX;  // the year field is 16 bits
constexpr int kRecordStride = 224;
constexpr int kYearSize = 2;
constexpr int kNamesSize = kHolidaySlots * kHolidayNameSize;  // 200
constexpr int kBodySize = kNamesSize + kHolidaySlots * 2;     // 220

std::string holidayFile() { return TOV_HomePath("holiday.idx"); }

int32_t recordOffset(int year) { return (year - kFirstYear) * kRecordStride; }

// Reads the year's names and days from its bytes in the file (at least the
// record's 222 bytes); false when they hold another year.
bool parseRecord(const unsigned char* bytes, int year, HolidayRecord* record) {
    if (ll::LoadI16(bytes) != year) return false;
    const unsigned char* body = bytes + kYearSize;
    for (int slot = 0; slot < kHolidaySlots; ++slot) {
        std::memcpy(record->names[slot], body + slot * kHolidayNameSize, kHolidayNameSize);
        record->names[slot][kHolidayNameSize - 1] = '\0';  // a full-width name from the file
        record->days[slot] = ll::LoadI16(body + kNamesSize + 2 * slot);
    }
    return true;
}

// Writes the year's record; false when the file cannot be opened or written.
bool storeRecord(int year, const HolidayRecord* record) {
    if (year < kFirstYear || year > kLastYear) return false;
    unsigned char bytes[kYearSize + kBodySize];
    ll::StoreI16(bytes, year);
    std::memcpy(bytes + kYearSize, record->names, kNamesSize);
    for (int slot = 0; slot < kHolidaySlots; ++slot)
        ll::StoreI16(bytes + kYearSize + kNamesSize + 2 * slot, record->days[slot]);

    std::string path = holidayFile();
    int handle = TOV_Open(path.c_str(), TOV_Access(path.c_str()) > 0 ? TOV_MODE_READWRITE : TOV_MODE_CREATE_RW);
    if (handle < 1) return false;
    bool stored = TOV_Seek(handle, recordOffset(year), TOV_SEEK_SET) == recordOffset(year) &&
                  TOV_Write(handle, bytes, sizeof bytes) == static_cast<int>(sizeof bytes);
    TOV_Close(handle);
    return stored;
}

}  // namespace

HolidayFileCopy::HolidayFileCopy(int first, int last) : state_(State::kAbsent), first_(first) {
    // Years the file cannot hold are left to the rules (and are never stored).
    std::string path = holidayFile();
    if (first < kFirstYear || last < first || last > kLastYear || TOV_Access(path.c_str()) <= 0) return;
    state_ = State::kUnreadable;
    int handle = TOV_Open(path.c_str(), TOV_MODE_READ);
    if (handle < 1) return;
    state_ = State::kRead;
    // A short or failed read leaves the years it did not reach to the rules,
    // as reading them one by one would.
    bytes_.resize(static_cast<size_t>(recordOffset(last) - recordOffset(first) + kYearSize + kBodySize));
    int got = 0;
    if (first == kFirstYear || TOV_Seek(handle, recordOffset(first), TOV_SEEK_SET) == recordOffset(first))
        got = std::max(0, TOV_Read(handle, bytes_.data(), static_cast<int>(bytes_.size())));
    bytes_.resize(static_cast<size_t>(got));
    TOV_Close(handle);
}

int HolidayFileCopy::Load(int year, HolidayRecord* record) const {
    ResetHolidayRecord(record);
    if (year < kFirstYear) return 0;
    if (state_ == State::kUnreadable) return 0;
    const size_t at = static_cast<size_t>(recordOffset(year) - recordOffset(first_));
    if (state_ == State::kRead && at + kYearSize + kBodySize <= bytes_.size() &&
        parseRecord(bytes_.data() + at, year, record)) {
        DeriveBusinessDays(record);
        return 1;
    }

    // A year that cannot be stored keeps its computed holidays all the same:
    // an unwritable project directory must not make every year holiday-free.
    ComputeHolidays(year, record);
    DeriveBusinessDays(record);
    return storeRecord(year, record) ? 1 : 0;
}

int flush_in_holidays(int year, HolidayRecord* record) {
    return record ? HolidayFileCopy(year, year).Load(year, record) : 0;
}

int flush_out_holidays(int year, HolidayRecord* record) {
    if (!record || year < kFirstYear) return 0;
    ResetHolidayCache();  // the cached years must see the edit
    if (storeRecord(year, record)) return 1;
    ResetHolidayRecord(record);
    return 0;
}
