// Counts the services send grow past 32 bits when scaled; they are computed
// wide and kept at the largest 32-bit value (or the smallest) rather than
// wrapping.
#pragma once

#include <cstdint>
#include <limits>

inline int32_t SaturatedCount(long double value) {
    if (value >= static_cast<long double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<long double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The same for a value exact in a double, without the wide arithmetic.
inline int32_t SaturatedCount(double value) {
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
