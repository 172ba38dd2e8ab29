// The run of mkdemo after the home is ready: makes every history of the plan
// in a fixed order, writes it, derives the composites and breadth from the
// stocks as they go by, then the markets and lists, and checks the master
// list at the end.
#pragma once

#include "tools/mkdemo/days.h"
#include "tools/mkdemo/universe.h"

#include <cstdint>
#include <string>

// False with a one-line reason when something could not be written.
bool BuildDemoDatabase(uint64_t seed, const Universe& universe, const DemoDays& days, std::string& error);
