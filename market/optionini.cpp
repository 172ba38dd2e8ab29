// The underlying/base map of option series in "tovopt.ini" of the suite home.
// A base list never exceeds 40 characters of bases of at most 3 characters;
// values read from the file are cut to the caller's buffers.
#include "market/options.h"

#include "market/tokens.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/home.h"

#include <strings.h>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kBases = "Option-Bases";
constexpr const char* kUnderlying = "Option-Underlying";
constexpr int kListCapacity = 40;  // characters of a base list
constexpr int kBaseLength = 3;     // characters of one base

std::string IniFile() { return TOV_HomePath("tovopt.ini"); }

// The underlying's stored base list rebuilt item by item, without `drop` when
// given; tells whether `find` was among the items.
struct BaseList {
    char text[kListCapacity + 2] = "";  // _tovtokrev may write capacity + 1 characters
    bool found = false;
};

BaseList RebuildBases(const char* underlying, const char* find, bool drop) {
    char stored[kListCapacity + 1];
    GetPrivateProfileString(kBases, underlying, "", stored, sizeof stored, IniFile().c_str());
    BaseList list;
    for (char* item = _tovtok(stored); item; item = _tovtok(nullptr)) {
        bool same = std::strcmp(item, find) == 0;
        if (same) list.found = true;
        if (!(same && drop)) _tovtokrev(list.text, kListCapacity, item, kBaseLength);
    }
    return list;
}

}  // namespace

void GetBasesByUnderlying(const char* underlying, char* out) {
    char fallback[kBaseLength + 1];
    std::snprintf(fallback, sizeof fallback, "%.3s", underlying);
    GetPrivateProfileString(kBases, underlying, fallback, out, kListCapacity + 1, IniFile().c_str());
}

void SetBaseByUnderlying(const char* underlying, const char* base, const char* market, int leap) {
    BaseList list = RebuildBases(underlying, base, false);
    if (!list.found) _tovtokrev(list.text, kListCapacity, base, kBaseLength);

    std::string file = IniFile();
    char value[256];
    std::snprintf(value, sizeof value, "%s;%s%s", underlying, market ? market : "CB", leap ? ";Leap" : "");
    WritePrivateProfileString(kUnderlying, base, value, file.c_str());
    WritePrivateProfileString(kBases, underlying, list.text, file.c_str());
}

void RemoveBaseByUnderlying(const char* underlying, const char* base) {
    BaseList list = RebuildBases(underlying, base, true);
    std::string file = IniFile();
    WritePrivateProfileString(kUnderlying, base, nullptr, file.c_str());
    WritePrivateProfileString(kBases, underlying, list.text[0] ? list.text : nullptr, file.c_str());
}

void GetOptionMarket(const char* base, char* market, int* leap) {
    char value[32];
    GetPrivateProfileString(kUnderlying, base, "XXX;CB", value, sizeof value, IniFile().c_str());

    // underlying ; market ; "Leap"
    char* second = std::strchr(value, ';');
    char* third = second ? std::strchr(second + 1, ';') : nullptr;
    if (third) *third++ = '\0';
    if (char* fourth = third ? std::strchr(third, ';') : nullptr) *fourth = '\0';

    // A market code has two characters; a longer item from the file is cut.
    std::snprintf(market, 3, "%.2s", second && second[1] ? second + 1 : "CB");
    *leap = third && strcasecmp(third, "leap") == 0;
}
