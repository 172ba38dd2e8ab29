// The holiday file "holiday.idx" in the project directory: one 224-byte
// record per year at (year - 1970) * 224, holding the year (int16), ten names
// of 20 bytes and ten calendar days (int16), little-endian; the last two bytes
// are never written. A record counts only when its year field matches.
#include "market/calendar.h"
#include "market/holidayrules.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/home.h"

#include <cstring>
#include <string>

namespace {

constexpr int kFirstYear = 1970;
constexpr int kLastYear = INT16_MAX;  // the year field is 16 bits
constexpr int kRecordStride = 224;
constexpr int kYearSize = 2;
constexpr int kNamesSize = kHolidaySlots * kHolidayNameSize;  // 200
constexpr int kBodySize = kNamesSize + kHolidaySlots * 2;      // 220

std::string holidayFile() { return TOV_HomePath("holiday.idx"); }

int32_t recordOffset(int year) { return (year - kFirstYear) * kRecordStride; }

void putInt16(unsigned char* out, int value) {
    out[0] = static_cast<unsigned char>(value & 0xFF);
    out[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

int16_t getInt16(const unsigned char* in) { return static_cast<int16_t>(in[0] | in[1] << 8); }

// Reads the year's names and days; false when the file has no complete
// record of that year there.
bool readRecord(int handle, int year, HolidayRecord* record) {
    unsigned char yearField[kYearSize], body[kBodySize];
    if (TOV_Seek(handle, recordOffset(year), TOV_SEEK_SET) != recordOffset(year)) return false;
    if (TOV_Read(handle, yearField, kYearSize) != kYearSize || getInt16(yearField) != year) return false;
    if (TOV_Read(handle, body, kBodySize) != kBodySize) return false;
    for (int slot = 0; slot < kHolidaySlots; ++slot) {
        std::memcpy(record->names[slot], body + slot * kHolidayNameSize, kHolidayNameSize);
        record->names[slot][kHolidayNameSize - 1] = '\0';  // a full-width name from the file
        record->days[slot] = getInt16(body + kNamesSize + 2 * slot);
    }
    return true;
}

// Writes the year's record; false when the file cannot be opened or written.
bool storeRecord(int year, const HolidayRecord* record) {
    if (year < kFirstYear || year > kLastYear) return false;
    unsigned char bytes[kYearSize + kBodySize];
    putInt16(bytes, year);
    std::memcpy(bytes + kYearSize, record->names, kNamesSize);
    for (int slot = 0; slot < kHolidaySlots; ++slot)
        putInt16(bytes + kYearSize + kNamesSize + 2 * slot, record->days[slot]);

    std::string path = holidayFile();
    int handle = TOV_Open(path.c_str(), TOV_Access(path.c_str()) > 0 ? TOV_MODE_READWRITE : TOV_MODE_CREATE_RW);
    if (handle < 1) return false;
    bool stored = TOV_Seek(handle, recordOffset(year), TOV_SEEK_SET) == recordOffset(year) &&
                  TOV_Write(handle, bytes, sizeof bytes) == static_cast<int>(sizeof bytes);
    TOV_Close(handle);
    return stored;
}

}  // namespace

int flush_in_holidays(int year, HolidayRecord* record) {
    if (!record) return 0;
    ResetHolidayRecord(record);
    if (year < kFirstYear) return 0;

    std::string path = holidayFile();
    if (year <= kLastYear && TOV_Access(path.c_str()) > 0) {
        int handle = TOV_Open(path.c_str(), TOV_MODE_READ);
        if (handle < 1) return 0;
        bool found = readRecord(handle, year, record);
        TOV_Close(handle);
        if (found) {
            DeriveBusinessDays(record);
            return 1;
        }
    }

    // A year that cannot be stored keeps its computed holidays all the same:
    // an unwritable project directory must not make every year holiday-free.
    ComputeHolidays(year, record);
    DeriveBusinessDays(record);
    return storeRecord(year, record) ? 1 : 0;
}

int flush_out_holidays(int year, HolidayRecord* record) {
    if (!record || year < kFirstYear) return 0;
    if (storeRecord(year, record)) return 1;
    ResetHolidayRecord(record);
    return 0;
}
