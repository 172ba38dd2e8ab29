// Class names, masks and data-file locations. The tables here are indexed by
// class value 0-10; anything outside reads as Undefined.
#include "market/classtype.h"

#include "market/paths.h"

#include <strings.h>
#include <cstdio>

namespace {

// Turns a class value into its text, attribute mask and file location. Names and masks are looked
// up by the value itself behind InTable, while directory and extension come from tests on the
// class, where unlisted values fall through to the equity paths and ".dta". FullPath joins the
// pieces, asking DefaultClassDirectory when it is given no directory. Both build in static
// storage, so threads calling them at once would overwrite each other's result.
constexpr const char* kClassNames[] = {"Undefined",   "Stock",   "Warrant", "Group",       "Sector",     "Index",
                                       "Mutual Fund", "Futures", "Market",  "MFund Group", "PortF Group"};
constexpr int kClassCount = sizeof kClassNames / sizeof kClassNames[0];

// Same order and length as kClassNames, since InTable guards both; Futures' 0x1F is open,
// high/low, close, volume and open interest.
constexpr int kClassMasks[] = {0, 0x4F, 0x4F, 0x4F, 0x4F, 0x07, 0x04, 0x1F, 0xAF, 0x07, 0x4F};

bool InTable(ClassType type) { return type >= 0 && type < kClassCount; }

// The path list of the class's directory setting.
const char* ClassPaths(ClassType type) {
    switch (type) {
    case ctGroup:
    case ctSector:
    case ctMFundGroup:
        return GetGroupPaths();
    case ctPortFGroup:
        return GetProfitPaths();
    case ctMarket:
        return GetMarketPaths();
    default:
        return GetEquityPaths();
    }
}

const char* ClassExtension(ClassType type) {
    if (IsGroupClass(type)) return ".idd";
    return type == ctMarket ? ".mkt" : ".dta";
}

}  // namespace

bool IsGroupClass(ClassType type) {
    return type == ctGroup || type == ctSector || type == ctMFundGroup || type == ctPortFGroup;
}

int ClassAttributes(ClassType type) { return InTable(type) ? kClassMasks[type] : 0; }

char* FullPath(ClassType type, const char* symbol, const char* directory) {
    static char path[512];
    // This points into the other function's buffer, not path, so the snprintf below never reads
    // what it is writing.
    if (!directory) directory = DefaultClassDirectory(type);
    std::snprintf(path, sizeof path, "%s%s%s", directory, symbol ? symbol : "", ClassExtension(type));
    return path;
}

const char* DefaultClassDirectory(ClassType type) {
    static char directory[256];
    std::snprintf(directory, sizeof directory, "%s", FirstLocalPath(ClassPaths(type)));
    return directory;
}

const char* ClassToString(ClassType type) { return InTable(type) ? kClassNames[type] : kClassNames[0]; }

ClassType StringToClass(const char* text) {
    if (!text) return ctUndefined;
    // Starting at 0 lets "undefined" match too, with the same result as no match.
    for (int c = 0; c < kClassCount; ++c)
        if (strcasecmp(text, kClassNames[c]) == 0) return static_cast<ClassType>(c);
    return ctUndefined;
}
