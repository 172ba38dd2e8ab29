// The weight of a portfolio position in its group.
#include "series/beltro/portfolio.h"

#include <cmath>

int32_t PositionWeight(float shares) {
    if (std::isnan(shares)) return 0;
    if (shares >= 2147483647.0f) return INT32_MAX;
    if (shares <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(shares);
}
