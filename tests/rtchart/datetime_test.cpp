// Moments order by date and then time, both signed, so a moment without a
// date comes first; ranges keep their ends in order and tell containment
// and overlap with their ends included.
#include "rtchart/datetime.h"

#include <gtest/gtest.h>

namespace {

TEST(ChartMoments, OrderByDateThenTimeWithNoDateFirst) {
    const CDateTime a(100, 930), b(100, 931), c(101, 0);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b < c);
    EXPECT_TRUE(a < c);
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(a == CDateTime(100, 930));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a <= CDateTime(100, 930));
    EXPECT_TRUE(a >= CDateTime(100, 930));
    EXPECT_TRUE(c > b);
    EXPECT_TRUE(b <= c);
    EXPECT_FALSE(b >= c);
    // A moment built without arguments holds date -32768 and time 0, so it sorts even below
    // (-32767, -5): the dates settle the order before the negative time is looked at.
    const CDateTime none;
    EXPECT_TRUE(none < CDateTime(0, 0));
    EXPECT_TRUE(none < CDateTime(-32767, -5));
    EXPECT_TRUE(CDateTime(5, -1) < CDateTime(5, 0));  // times compare signed too
    // EXPECT_TRUE would accept any nonzero result, so the exact values are compared here.
    EXPECT_EQ(a < b, 1);                              // results are 1 or 0
    EXPECT_EQ(b < a, 0);
}

TEST(ChartMoments, SetAssignmentAndAccessorsChangeTheMoment) {
    CDateTime m;
    EXPECT_EQ(m.Date(), -32768);
    EXPECT_EQ(m.Time(), 0);
    EXPECT_TRUE(&m.Set(7, 8) == &m);
    // Both accessors give references into the moment, so writing through them turns (7, 8) into
    // (9, 10).
    m.Date() = 9;
    m.Time() += 2;
    EXPECT_TRUE(m == CDateTime(9, 10));
    CDateTime n(1, 1);
    EXPECT_TRUE(&(n = m) == &n);
    EXPECT_TRUE(n == CDateTime(9, 10));
}

TEST(ChartRanges, KeepTheirEndsInOrder) {
    CDateTimeRange r(CDateTime(5, 0), CDateTime(1, 0));
    EXPECT_TRUE(r.First() == CDateTime(1, 0));
    EXPECT_TRUE(r.Last() == CDateTime(5, 0));
    // Equal dates leave the times to decide: 10 comes after 5, so the ends are swapped and (2, 5)
    // becomes the first.
    r.Set(2, 10, 2, 5);
    EXPECT_TRUE(r.First() == CDateTime(2, 5));
    const CDateTimeRange same(CDateTime(3, 3), CDateTime(3, 3));
    EXPECT_TRUE(CDateTimeRange(3, 3, 3, 3) == same);
    CDateTimeRange none;
    EXPECT_EQ(none.First().Date(), -32768);
    EXPECT_EQ(none.Last().Date(), -32768);
}

TEST(ChartRanges, ContainmentAndOverlapIncludeTheEnds) {
    const CDateTimeRange touchA(1, 0, 1, 100), touchB(1, 100, 1, 200);
    EXPECT_EQ(touchA.Overlaps(touchB), 1);
    EXPECT_EQ(touchB.Overlaps(touchA), 1);
    // Both ranges include (1, 100), so neither is less: that needs one range to end strictly
    // before the other starts.
    EXPECT_EQ(touchA < touchB, 0);
    EXPECT_EQ(touchB < touchA, 0);
    EXPECT_EQ(touchB > touchA, 0);

    const CDateTimeRange wide(1, 0, 5, 0), inner(2, 0, 3, 0);
    EXPECT_EQ(wide.Contains(inner), 1);
    EXPECT_EQ(wide.Contains(wide), 1);
    EXPECT_EQ(inner.Contains(wide), 0);
    // Overlaps answers 0 when one range contains the other, whichever is asked, and so a range
    // does not overlap itself. Code that wants to know whether two ranges share a moment must ask
    // Contains both ways too.
    EXPECT_EQ(wide.Overlaps(inner), 0);
    EXPECT_EQ(inner.Overlaps(wide), 0);
    EXPECT_EQ(wide.Overlaps(wide), 0);
    EXPECT_EQ(wide.Contains(CDateTime(5, 0)), 1);
    EXPECT_EQ(wide.Contains(CDateTime(5, 1)), 0);

    const CDateTimeRange before(0, 0, 0, 10), after(6, 0, 7, 0);
    EXPECT_EQ(before < wide, 1);
    EXPECT_EQ(after > wide, 1);
    EXPECT_EQ(before.Overlaps(wide), 0);  // apart
    EXPECT_EQ(wide == inner, 0);
}

}  // namespace
