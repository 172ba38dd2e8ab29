// The palette and the system colours, as built in and as the suite profile
// overrides them. Lookups check their index, so no caller's number can read
// outside the tables.
#include "market/colors.h"

#include "market/paths.h"
#include "platform/profile/profile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kPaletteSize = 16;
constexpr int kSysColors = 14;
constexpr int kNameLength = 31;
constexpr const char* kColorsSection = "DEFAULT COLORS";
constexpr const char* kPaletteSection = "DEFAULT PALETTE";

struct Rgb {
    int red, green, blue;
};
constexpr Rgb kBuiltInPalette[kPaletteSize] = {
    {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0}, {128, 0, 128},
    {128, 128, 0}, {128, 128, 128}, {192, 192, 192}, {0, 0, 255},     {0, 255, 0}, {0, 255, 255},
    {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
};

struct SysColor {
    const char* name;
    int defaultEntry;  // counted from 0; the profile counts from 1
};
constexpr SysColor kBuiltInSysColors[kSysColors] = {
    {"Background", 0},
    {"Scales/Text", 8},
    {"HiLo Bars", 12},
    {"Closes", 15},
    {"Opens", 15},
    {"Grids", 1},
    {"Bands", 7},
    {"Positive Barometer", 2},
    {"Negative Barometer", 12},
    {"Neutral Barometer", 14},
    {"Indicator Color 1", 2},
    {"Indicator Color 2", 8},
    {"Indicator Color 3", 14},
    {"Trendlines", 2},
};

COLORREF palette[kPaletteSize];
int currentEntry[kSysColors];
int defaultEntry[kSysColors];
char nameBuffer[kNameLength + 1];

// red + 256 green + 65536 blue, in the 32 bits of a colour value.
COLORREF Combine(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red) + 256u * static_cast<std::uint32_t>(green) +
           65536u * static_cast<std::uint32_t>(blue);
}

// A key the profile lacks, given its built-in value; all of them go back to
// the profile in one write, in the order they were read.
struct Default {
    const char* section;
    std::string key, value;
};

void WriteDefaults(const std::vector<Default>& defaults) {
    std::vector<ProfileEntry> writes;
    for (const Default& d : defaults) writes.push_back({d.section, d.key.c_str(), d.value.c_str()});
    if (!writes.empty())
        WritePrivateProfileStrings(writes.data(), static_cast<unsigned>(writes.size()), GetProfileName());
}

void LoadSysColors(std::vector<Default>& defaults) {
    for (int i = 0; i < kSysColors; ++i) {
        const SysColor& color = kBuiltInSysColors[i];
        currentEntry[i] = defaultEntry[i] = color.defaultEntry;
        char text[32];
        if (GetPrivateProfileString(kColorsSection, color.name, "", text, sizeof text, GetProfileName()) == 0) {
            char builtIn[12];
            std::snprintf(builtIn, sizeof builtIn, "%d", color.defaultEntry + 1);
            defaults.push_back({kColorsSection, color.name, builtIn});
            continue;
        }
        int value = GetPrivateProfileInt(kColorsSection, color.name, 0, GetProfileName());
        if (value >= 1 && value <= kPaletteSize) currentEntry[i] = defaultEntry[i] = value - 1;
    }
}

// Each value holds up to three numbers between commas; one the text lacks
// keeps what the entry before it had (zero for the first entry).
void LoadPalette(std::vector<Default>& defaults) {
    int rgb[3] = {0, 0, 0};
    for (int entry = 0; entry < kPaletteSize; ++entry) {
        char key[4], text[64];
        std::snprintf(key, sizeof key, "%d", entry + 1);
        if (GetPrivateProfileString(kPaletteSection, key, "", text, sizeof text, GetProfileName()) == 0) {
            const Rgb& builtIn = kBuiltInPalette[entry];
            std::snprintf(text, sizeof text, "%d,%d,%d", builtIn.red, builtIn.green, builtIn.blue);
            defaults.push_back({kPaletteSection, key, text});
        }
        int parsed = 0;
        char* rest = nullptr;
        for (char* number = strtok_r(text, ",", &rest); number && parsed < 3; number = strtok_r(nullptr, ",", &rest))
            rgb[parsed++] = static_cast<int>(std::strtol(number, nullptr, 10));
        palette[entry] = Combine(rgb[0], rgb[1], rgb[2]);
    }
}

bool IsSysColor(int i) { return i >= 0 && i < kSysColors; }

}  // namespace

COLORREF GetTOVColor(int entry) { return entry >= 0 && entry < kPaletteSize ? palette[entry] : 0; }

COLORREF GetTOVSysColor(int i) { return IsSysColor(i) ? palette[currentEntry[i]] : 0; }

int GetTOVSysColorIndex(int i) { return IsSysColor(i) ? currentEntry[i] : 0; }

int GetDefTOVSysColorIndex(int i) { return IsSysColor(i) ? defaultEntry[i] : 0; }

void SetTOVSysColor(int i, int entry) {
    if (IsSysColor(i) && entry >= 0 && entry < kPaletteSize) currentEntry[i] = entry;
}

char* GetTOVSysColorName(int i) {
    nameBuffer[0] = '\0';
    if (IsSysColor(i)) std::strncat(nameBuffer, kBuiltInSysColors[i].name, kNameLength);
    return nameBuffer;
}

void LoadTOVColors() {
    std::vector<Default> defaults;
    LoadSysColors(defaults);
    LoadPalette(defaults);
    WriteDefaults(defaults);
}
