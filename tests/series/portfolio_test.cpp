// The weight of a portfolio position in its group: share counts that do not
// fit a weight are held inside its range.
#include "series/beltro/portfolio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(PortfolioRecord, WeightsTruncateWithinRange) {
    struct Case {
        float shares;
        int32_t weight;
    };
    for (const Case& c : {Case{300.9f, 300}, Case{-2.5f, -2}, Case{0, 0}, Case{1e12f, INT32_MAX},
                          Case{-1e12f, INT32_MIN}, Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        EXPECT_EQ(PositionWeight(c.shares), c.weight) << c.shares;
    }
}

}  // namespace
