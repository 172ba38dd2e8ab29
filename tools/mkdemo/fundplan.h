// The demo's fundamentals, as the outside fundamentals program would have
// downloaded them: about twenty fields per stock (a few missing, some 0, the
// revenue of the largest above 1e10), criteria that rank in every universe,
// and a strategy over the sector list. Drawn from a stream of their own, so
// they depend only on the seed and the plan.
#pragma once

#include "tools/mkdemo/days.h"
#include "tools/mkdemo/fundwrite.h"
#include "tools/mkdemo/universe.h"

#include <cstdint>
#include <vector>

inline constexpr const char* kStrategyName = "VALUE";

struct FundamentalsPlan {
    std::vector<FundDesc> values;
    std::vector<CritDesc> criteria;
    FundamentalsSettings settings;
};

FundamentalsPlan PlanFundamentals(uint64_t seed, const Universe& universe, const DemoDays& days);

// Writes the plan and rates the stocks once, quietly, as the fundamentals
// program does after a download. False when something could not be written.
bool WriteDemoFundamentals(const FundamentalsPlan& plan);
