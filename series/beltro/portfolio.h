// What a portfolio position weighs in its group: its share count. The file
// and its records are read through the portfolio core's record code.
#pragma once

#include "series/beltro/api.h"

#include <cstdint>

// A position's weight: its share count truncated toward zero, held inside
// the 32-bit range (a count that is not a number weighs nothing).
BELTRO32_API int32_t PositionWeight(float shares);
