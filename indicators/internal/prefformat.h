// The bytes of the preference files: a version (major, minor, 16-bit each),
// the record count n, then the fields column by column, little-endian 16-bit
// with 16-byte names. A file is read when its version is at most 2.0; major
// versions below 2 hold 3 value columns in place of 12.
#pragma once

#include "indicators/prefs.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ll {

struct TkrPrefFile {
    std::vector<TkrPrefData> records;  // in file order
    int columns = 0;                   // value columns the file holds (3 or 12)
};

// False (nothing usable) on a version above 2.0, a negative count or a file
// shorter than its count says.
PELMAR32_API bool ParseTkrPrefs(const uint8_t* bytes, size_t size, TkrPrefFile& file);
PELMAR32_API std::vector<uint8_t> EncodeTkrPrefs(const std::vector<TkrPrefData>& records);

struct GlobalPrefFile {
    bool countRead = false;               // the version was accepted and n read
    bool complete = false;                // every field was read
    std::vector<GlobalPrefData> records;  // in file order; index not stored
};

PELMAR32_API GlobalPrefFile ParseGlobalPrefs(const uint8_t* bytes, size_t size);
PELMAR32_API std::vector<uint8_t> EncodeGlobalPrefs(const std::vector<GlobalPrefData>& records);

// Names match without regard to case, up to the first NUL of their 16
// bytes: two names match when their keys are equal.
std::string PrefNameKey(const char (&name)[16]);

}  // namespace ll
