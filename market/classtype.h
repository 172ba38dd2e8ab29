// The kinds of symbol (ClassType), the attribute masks that go with them, and
// where each kind's data file lives. A class value is the one stored in the
// master list and the data-file headers; texts are the suite's own.
#pragma once

#include "market/api.h"

#include <cstdint>

// Stored 32 bits wide in objects and 16 bits in the master list.
enum ClassType : int32_t {
    ctUndefined = 0,
    ctStock = 1,
    ctWarrant = 2,
    ctGroup = 3,
    ctSector = 4,
    ctIndex = 5,
    ctMutualFund = 6,
    ctFutures = 7,
    ctMarket = 8,
    ctMFundGroup = 9,
    ctPortFGroup = 10,
};

// Attribute mask bits (Ticker::GetAttributes).
enum : int {
    ATTR_OPEN = 0x01,     // the series has opens
    ATTR_HIGHLOW = 0x02,  // the series has highs and lows
    ATTR_CLOSE = 0x04,    // the series has closes
    ATTR_VOLUME = 0x08,   // the series has volume
    ATTR_OPENINT = 0x10,  // each record carries an open-interest field
    ATTR_BREADTH = 0x20,  // class marks matched by the indicators' masks
    ATTR_STOCKER = 0x40,
    ATTR_MARKETER = 0x80,
};

// Groups, sectors, mutual-fund groups and portfolio groups: the ".idd" classes.
MOSKET32_API bool IsGroupClass(ClassType type);

// The attribute mask of a class (a Mutual Fund read daily; 0 for Undefined).
MOSKET32_API int ClassAttributes(ClassType type);

// The directory, the symbol and the extension of the class (".idd" for the
// group classes, ".mkt" for Market, ".dta" otherwise). A null directory takes
// the first directory of the class's path setting; a given one is used as it
// is (it ends with the separator). The symbol is not checked here: callers
// pass only names that IsSafeFileStem accepts. One static buffer, overwritten
// by the next call.
MOSKET32_API char* FullPath(ClassType type, const char* symbol, const char* directory);

// The first directory of the class's path setting, in a static buffer of its
// own, overwritten by the next call.
MOSKET32_API const char* DefaultClassDirectory(ClassType type);

// "Undefined", "Stock" ... "PortF Group"; "Undefined" outside 0-10.
MOSKET32_API const char* ClassToString(ClassType type);

// The class whose text equals the argument without regard to case; 0 when
// none does (or for null).
MOSKET32_API ClassType StringToClass(const char* text);
