// A member's bars added in two parts give the sums of adding its runs whole,
// wherever the days are cut: the part after the cut starts from the last
// valid close before it, however far back that lies and whether it comes
// from the run or from before it. And the helper thread adds as in line.
#include "series/beltro/internal/groupsums.h"

#include "market/classtype.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kDays = 40;

// Day d's bar: valid on most days, empty or invalid (high below close) on
// some, and a long stretch without a valid bar in the middle.
tagPriceData BarOf(int d) {
    tagPriceData b{};
    if (d % 7 == 3 || (d >= 18 && d < 26)) {
        b.weekday = 7;
        return b;
    }
    b.weekday = static_cast<int16_t>(d % 5);
    b.close = 10.0f + static_cast<float>(d % 9) * 0.37f;
    b.open = b.close * 0.99f;
    b.high = d % 11 == 5 ? b.close * 0.5f : b.close * 1.02f;  // day 5, 16, ...: high below the close
    b.low = b.close * 0.97f;
    b.volume = 1000 + d;
    return b;
}

// A member over days 2 to kDays - 1 in two runs, the second starting from a
// day of the first; filled bar by bar, as the computation fills the days
// before a file's first record.
void Fill(ll::MemberBars& bars, bool isShort) {
    bars.Start(ATTR_OPEN | ATTR_HIGHLOW | ATTR_VOLUME, 300, isShort);
    tagPriceData* first = bars.AddRun(2, 20, -1, 9.5f);
    for (int d = 2; d < 22; ++d) *first++ = BarOf(d);
    tagPriceData* second = bars.AddRun(22, kDays - 22, 21, 0);
    for (int d = 22; d < kDays; ++d) *second++ = BarOf(d);
}

TEST(GroupSums, TwoPartsAddAsTheWholeRunsForEveryCut) {
    for (bool isShort : {false, true}) {
        ll::MemberBars bars;
        ASSERT_TRUE(bars.Reserve(kDays));
        Fill(bars, isShort);
        std::vector<ll::DaySums> whole(kDays);
        bars.AddTo(whole.data(), 0, kDays);
        for (int cut = 0; cut <= kDays; ++cut) {
            std::vector<ll::DaySums> parts(kDays);
            bars.AddTo(parts.data(), 0, cut);
            bars.AddTo(parts.data(), cut, kDays);
            EXPECT_EQ(std::memcmp(whole.data(), parts.data(), kDays * sizeof(ll::DaySums)), 0)
                << (isShort ? "short, " : "long, ") << "cut at " << cut;
        }
        EXPECT_EQ(whole[3].weight, 0);  // an empty day counts no member
        EXPECT_EQ(whole[2].weight, 300);
    }
}

// The helper gives the sums of adding in line, members in the order handed over.
TEST(GroupSums, TheHelperAddsAsInLine) {
    std::vector<ll::DaySums> inLine(kDays), threaded(kDays);
    for (int member = 0; member < 20; ++member) {
        ll::MemberBars bars;
        ASSERT_TRUE(bars.Reserve(kDays));
        Fill(bars, member % 3 == 0);
        bars.AddTo(inLine.data(), 0, kDays);
    }
    ll::SumsWorker::SetHelpers(1);
    {
        ll::SumsWorker worker;
        ASSERT_TRUE(worker.Reserve(kDays));
        for (int member = 0; member < 20; ++member) {
            Fill(worker.Next(), member % 3 == 0);
            worker.Submit(threaded.data());
        }
        worker.Drain();
        EXPECT_EQ(worker.helpers(), 1);
    }
    ll::SumsWorker::SetHelpers(ll::SumsWorker::kByCores);
    EXPECT_EQ(std::memcmp(inLine.data(), threaded.data(), kDays * sizeof(ll::DaySums)), 0);
}

}  // namespace
