// The report layout of "TOVrpts.ini", and whether a list holds groups.
#include "support/lurmen32/lurmen32.h"

#include "market/names.h"
#include "market/paths.h"
#include "market/userlist.h"
#include "platform/profile/profile.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Reads report settings from one ini file in the project directory and tells whether a user list
// is nested. The file's path is built anew in each settings call, so a changed project directory
// takes effect at the next call. Fonts are table-driven: GetProfileFont walks kFontKeys, reads
// each key with its default and hands the text to Store, which converts it and sets the one
// LOGFONT member. The list test is separate and works on the list's own file.
std::string ReportSettings() { return std::string(GetProjectPath()) + "TOVrpts.ini"; }

// Leading blanks, an optional sign, then digits up to the first other
// character; no digits give 0.
int Decimal(const char* text) { return static_cast<int>(std::strtol(text, nullptr, 10)); }

// Ties a row of kFontKeys to its case in Store; a new font key needs an enumerator, a row and a
// case.
enum class Field {
    Height,
    Weight,
    Italic,
    Underline,
    PitchAndFamily,
    FaceName,
    Width,
    Escapement,
    Orientation,
    StrikeOut,
    CharSet,
    OutPrecision,
    ClipPrecision,
    Quality
};

struct FontKey {
    const char* key;
    Field field;
    const char* byP;    // default for a section beginning with 'P'
    const char* other;  // default for the others
};

// The two default columns differ only in FaceName and OutPrecision. Row order is free, since each
// row names its own field.
const FontKey kFontKeys[] = {
    {"Height", Field::Height, "-13", "-13"},
    {"Weight", Field::Weight, "400", "400"},
    {"Italic", Field::Italic, "0", "0"},
    {"Underline", Field::Underline, "0", "0"},
    {"PitchAndFamily", Field::PitchAndFamily, "34", "34"},
    {"FaceName", Field::FaceName, "Arial", "MS San Serif"},
    {"Width", Field::Width, "0", "0"},
    {"Escapement", Field::Escapement, "0", "0"},
    {"Orientation", Field::Orientation, "0", "0"},
    {"StrikeOut", Field::StrikeOut, "0", "0"},
    {"CharSet", Field::CharSet, "0", "0"},
    {"OutPrecision", Field::OutPrecision, "3", "1"},
    {"ClipPrecision", Field::ClipPrecision, "2", "2"},
    {"Quality", Field::Quality, "1", "1"},
};

void Store(LOGFONT& font, Field field, const char* value) {
    const int n = Decimal(value);
    // The byte-sized members keep the low eight bits: "34" stays 34, "256" becomes 0 and "-1"
    // becomes 255.
    const auto byte = static_cast<std::uint8_t>(n & 0xFF);
    switch (field) {
    case Field::Height:
        font.lfHeight = n;
        break;
    case Field::Weight:
        font.lfWeight = n;
        break;
    case Field::Width:
        font.lfWidth = n;
        break;
    case Field::Escapement:
        font.lfEscapement = n;
        break;
    case Field::Orientation:
        font.lfOrientation = n;
        break;
    case Field::Italic:
        font.lfItalic = byte;
        break;
    case Field::Underline:
        font.lfUnderline = byte;
        break;
    case Field::StrikeOut:
        font.lfStrikeOut = byte;
        break;
    case Field::CharSet:
        font.lfCharSet = byte;
        break;
    case Field::OutPrecision:
        font.lfOutPrecision = byte;
        break;
    case Field::ClipPrecision:
        font.lfClipPrecision = byte;
        break;
    case Field::Quality:
        font.lfQuality = byte;
        break;
    case Field::PitchAndFamily:
        font.lfPitchAndFamily = byte;
        break;
    case Field::FaceName:
        // A longer name is cut to fit; strncpy then writes no terminator, so the next line sets
        // it.
        std::strncpy(font.lfFaceName, value, sizeof font.lfFaceName - 1);
        font.lfFaceName[sizeof font.lfFaceName - 1] = '\0';
        break;
    }
}

}  // namespace

int GetProfileFont(const char* section, LOGFONT* font) {
    *font = LOGFONT{};
    const std::string file = ReportSettings();
    // The test is case-sensitive, and a null section takes the other defaults.
    const bool byP = section && section[0] == 'P';
    int quality = 0;
    for (const FontKey& key : kFontKeys) {
        char value[79] = "";
        GetPrivateProfileString(section, key.key, byP ? key.byP : key.other, value, sizeof value, file.c_str());
        // An empty text leaves the member at the zero set above; for Quality the result is then 0
        // too.
        if (!*value) continue;
        Store(*font, key.field, value);
        // The returned quality is the full number, not the byte kept in lfQuality: "256" returns
        // 256 while the font holds 0.
        if (key.field == Field::Quality) quality = Decimal(value);
    }
    return quality;
}

int GetProfileGenerate(const char* key) {
    // A missing key counts as on, and any nonzero number comes back as 1.
    return GetPrivateProfileInt("Generate", key, 1, ReportSettings().c_str()) != 0 ? 1 : 0;
}

int GetProfileMargins(int* top, int* bottom, int* left, int* right) {
    const std::string file = ReportSettings();
    *top = GetPrivateProfileInt("Margins", "Top", 100, file.c_str());
    *bottom = GetPrivateProfileInt("Margins", "Bottom", 100, file.c_str());
    *left = GetPrivateProfileInt("Margins", "Left", 100, file.c_str());
    *right = GetPrivateProfileInt("Margins", "Right", 100, file.c_str());
    return *right;
}

int IsAGSList(const char* listName) {
    // Checked before the name becomes part of a file name.
    if (!IsSafeFileStem(listName)) return 0;
    const std::string name = std::string(listName) + ".LIS";
    auto list = std::make_unique<UserList>(name.c_str(), 1, GetProjectPath());
    if (list->status) return 0;
    NODEKEEPER top{};
    if (!list->TopSymbol(top)) return 0;
    NODEKEEPER child{};
    // One child with a child of its own settles it. A flat list, an empty one and one that cannot
    // be opened all give 0.
    for (int more = list->FirstChild(top.symbol, child); more; more = list->NextChild(child)) {
        // A separate node, so that child still holds the place NextChild continues from.
        NODEKEEPER grandchild{};
        if (list->FirstChild(child.symbol, grandchild)) return 1;
    }
    return 0;
}
