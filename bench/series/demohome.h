// The group benchmark's database: a scratch suite home filled by the demo
// maker (twenty years of prices), in which 200 groups of 50 stocks each are
// listed in the one user list left there. Removed at exit.
#pragma once

#include <string>
#include <vector>

namespace seriesbench {

struct GroupSet {
    std::vector<std::vector<std::string>> memberFiles;  // per group, the members' data files
    short first = 0;                                    // the groups' first day: their members' earliest
};

inline constexpr int kGroups = 200;
inline constexpr int kMembers = 50;

// Builds the home on first use (TOV_HOME and the clock point at it).
const GroupSet& DemoGroups();
// Makes every group's file afresh, holding no days, as before its first computation.
void EmptyGroups(const GroupSet& set);

}  // namespace seriesbench
