// The interval start a ticker keeps between trades: for every time, whatever
// came before, it gives the start the division gives, also for negative
// times, an interval's first and last second, times that go back and times
// near the largest a time can be.
#include "platform/rtfeed/internal/trades.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using ll::feed::IntervalStart;

struct Walk {
    int32_t interval;
    std::vector<int32_t> times;
};

TEST(IntervalStart, TheKnownStartGivesWhatTheDivisionGives) {
    const Walk walks[] = {
        {60, {34200, 34201, 34259, 34260, 34319, 34200, 34199, 0, 59, 60}},
        {60, {-1, -59, -60, -61, 0, -1, 1}},
        {300, {299, 300, 599, 600, 301, 899, 900}},
        {3600, {INT32_MAX, INT32_MAX - 1, INT32_MAX - 3600, 0, INT32_MAX, INT32_MIN, INT32_MIN + 1}},
        {7, {6, 7, 13, 14, 20, 21, 6}},
    };
    for (const Walk& walk : walks) {
        int32_t known = -1;
        for (const int32_t time : walk.times)
            EXPECT_EQ(IntervalStart(time, walk.interval, known), IntervalStart(time, walk.interval))
                << "time " << time << ", interval " << walk.interval;
    }
}

TEST(IntervalStart, ARandomRunOfTradesFindsTheDivisionsStarts) {
    std::mt19937 draw(18);
    for (const int32_t interval : {60, 61, 300, 3600}) {
        int32_t known = -1, time = 30000;
        for (int i = 0; i < 200000; ++i) {
            time += static_cast<int32_t>(draw() % 7) - 1;  // mostly on, sometimes back
            if (draw() % 5000 == 0) time = static_cast<int32_t>(draw() % 200000) - 100000;
            ASSERT_EQ(IntervalStart(time, interval, known), IntervalStart(time, interval)) << "time " << time;
        }
    }
}

}  // namespace
