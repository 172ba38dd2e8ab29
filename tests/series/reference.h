// An independent reference for group series: the chained average of member
// close-to-close ratios written as plainly as possible, in double precision
// over the whole range at once, for the tests to compare stored series with.
#pragma once

#include "market/classtype.h"
#include "market/pricearray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace lltest {

struct RefMember {
    short first;                     // business day of bars[0]
    std::vector<tagPriceData> bars;  // as stored
    int64_t weight = 1;
    bool isShort = false;
    int fields = ATTR_OPEN | ATTR_HIGHLOW | ATTR_CLOSE | ATTR_VOLUME;
};

struct RefBar {
    double open, high, low, close;
    int64_t volume;
};

inline bool ValidBar(const tagPriceData& b) {
    return b.weekday != 7 && b.open > 0 && b.high > 0 && b.low > 0 && b.close > 0 && b.high >= b.close &&
           b.low <= b.close;
}

// Days [from, to] of the group over the members, starting from `level`.
inline std::vector<RefBar> ReferenceSeries(const std::vector<RefMember>& members, short from, short to,
                                           double level = 100.0) {
    std::vector<double> prev(members.size(), 0.0);
    std::vector<RefBar> out;
    for (int day = from; day <= to; ++day) {
        double weight = 0, closeSum = 0, openSum = 0, highSum = 0, lowSum = 0;
        int64_t volumeSum = 0, weightSum = 0;
        for (size_t k = 0; k < members.size(); ++k) {
            const RefMember& m = members[k];
            const int i = day - m.first;
            if (i < 0 || i >= static_cast<int>(m.bars.size()) || !ValidBar(m.bars[i])) continue;
            const tagPriceData& b = m.bars[i];
            const double w = static_cast<double>(m.weight);
            const double ratio = prev[k] > 0 ? b.close / prev[k] : 1.0;
            closeSum += w * (m.isShort ? 2 - ratio : ratio);
            openSum += m.fields & ATTR_OPEN ? w * b.open / b.close : w;
            highSum += m.fields & ATTR_HIGHLOW ? w * b.high / b.close : w;
            lowSum += m.fields & ATTR_HIGHLOW ? w * b.low / b.close : w;
            volumeSum += m.weight * b.volume;
            weight += w;
            weightSum += m.weight;
            prev[k] = b.close;
        }
        if (weightSum <= 0) {
            out.push_back({0, 0, 0, 0, 0});
            continue;
        }
        level *= closeSum / weight;
        out.push_back({level * openSum / weight, level * highSum / weight, level * lowSum / weight, level,
                       volumeSum / weightSum});
    }
    return out;
}

// Stored group records against the reference: prices within the store's
// rounding, volumes exact.
inline void ExpectSeries(const std::vector<tagPriceData>& stored, const std::vector<RefBar>& expected,
                         const char* what) {
    ASSERT_EQ(stored.size(), expected.size()) << what;
    for (size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(testing::Message() << what << " day " << i);
        EXPECT_NEAR(stored[i].open, expected[i].open, 0.011);
        EXPECT_NEAR(stored[i].high, expected[i].high, 0.011);
        EXPECT_NEAR(stored[i].low, expected[i].low, 0.011);
        EXPECT_NEAR(stored[i].close, expected[i].close, 0.011);
        EXPECT_EQ(stored[i].volume, expected[i].volume);
    }
}

}  // namespace lltest
