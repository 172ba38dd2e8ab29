// The fixed part of every demo database: its sectors with their groups, and
// the futures roots. Symbols here are reserved before any is drawn; each
// sector has at most four groups, a null symbol ending a shorter list.
#pragma once

#include <span>

struct GroupSpec {
    const char* symbol;
    const char* name;
    const char* industryWord;  // used in the names of the group's companies
};

struct SectorSpec {
    const char* symbol;
    const char* name;
    const char* userPrefix;  // first letters of its stocks' user codes
    double drift;            // long-run daily drift of the sector
    GroupSpec groups[4];
};

struct RootSpec {
    const char* code;
    const char* name;
    const char* marketCode;
    double basePrice, volatility;
};

std::span<const SectorSpec> DemoSectors();
inline constexpr int kTechSector = 1;  // positions in DemoSectors()
inline constexpr int kUtilitySector = 6;

std::span<const RootSpec> DemoFuturesRoots();
