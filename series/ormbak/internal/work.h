// The work record of one market in a breadth pass: its range, its universe
// and the counts of the current piece. Counts saturate at 32,767 and volumes
// are summed in 64 bits, since a large universe passes 32 bits in a day.
#pragma once

#include "market/calendar.h"
#include "market/userlist.h"
#include "series/ormbak/compmarket.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct DayCounts {
    int32_t advances, declines, unchanged, totalIssues, newHighs, newLows;
    int64_t upVolume, downVolume, unchangedVolume, totalVolume;
};

struct CompMarket::Work {
    short first = 0, last = 0;
    std::string name;            // the market's symbol
    std::string breadthSymbol;   // "ALLSTOCK", a list stem, a group or a sector
    std::unique_ptr<UserList> universe;  // null for "ALLSTOCK"
    std::string tempName;        // path of the temporary list, empty when none
    DayCounts days[kPieceDays];
    int kind = 0;                // 0 a list, 3 a group, 4 a sector
    bool inUniverse = false;     // the current stock belongs to the universe
    std::unordered_map<std::string, bool> members;  // universe answers so far
};

// The latest weekday on or before today that is not a holiday.
short LastBusinessDay();

inline short ForwardOverHolidays(int day) {
    while (isBdayHoliday(static_cast<short>(day))) ++day;
    return static_cast<short>(day);
}

inline short BackOverHolidays(int day) {
    while (isBdayHoliday(static_cast<short>(day))) --day;
    return static_cast<short>(day);
}
