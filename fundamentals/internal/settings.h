// The fundamentals settings as the library reads them: the file's path, the
// sections it derives from the fields type, and sets of field numbers (bit n
// for field n, 512 bits) read from ';' lists.
#pragma once

#include <string>

namespace ll::fund {

inline constexpr int kFieldSetBytes = 64;
inline constexpr int kFieldLimit = kFieldSetBytes * 8;
inline constexpr char kSettingsName[] = "rivozev.ini";

// The project directory's "rivozev.ini".
std::string SettingsPath();
// The fields type's extension section: "<type>-EXT".
std::string ExtSection(const char* fieldsType);

// Reads the ';' list of the key (up to maxChars characters) into the set.
void ReadFieldSet(unsigned char* set, const char* key, const char* section, const char* file, int maxChars);
inline bool InSet(const unsigned char* set, int field) {
    return field >= 0 && field < kFieldLimit && (set[field / 8] >> (field % 8)) & 1;
}
inline void AddToSet(unsigned char* set, int field) {
    if (field >= 0 && field < kFieldLimit)
        set[field / 8] = static_cast<unsigned char>(set[field / 8] | (1 << (field % 8)));
}

// A profile text of at most maxChars characters.
std::string ReadText(const char* section, const char* key, const char* defaultValue, const char* file, int maxChars);

}  // namespace ll::fund
