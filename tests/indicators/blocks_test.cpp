// The block cache of the storage classes over real ticker files: which block
// and slot a day lands in, daily and weekly, how far a computation runs near
// the last data, and when nothing is computed again.
#include "tests/indicators/indicatorhome.h"
#include "tests/indicators/probe.h"

namespace lltest {
namespace {

using Call = Probe::Call;

class IndicatorBlockTest : public IndicatorHome {
protected:
    // Monday 4 January 2010, the first data day F.
    const short first = Bday(4, 1, 2010);

    void MakeDays(int days) { db.Closes("ABC", first, std::vector<float>(days, 10.0f)); }
};

TEST_F(IndicatorBlockTest, BlocksAreFixedWindowsOfTheFirstDataDayInThreeSlots) {
    MakeDays(1000);
    TickerPtr t = Open("ABC");
    IndicatorLibrary library;
    library.SetTicker(t.get());
    Probe probe(&library);

    const short f = first;
    EXPECT_EQ(probe.GetUserValue1(static_cast<short>(f + 240)), f + 240);
    EXPECT_EQ(probe.calls, (std::vector<Call>{{static_cast<short>(f + 240), 240}}));
    EXPECT_EQ(probe.SlotStart(1), f + 240);

    EXPECT_EQ(probe.GetUserValue1(static_cast<short>(f + 5)), f + 5);      // block 0, slot 0
    EXPECT_EQ(probe.GetUserValue1(static_cast<short>(f + 725)), f + 725);  // block 3, slot 0 again
    EXPECT_EQ(probe.SlotStart(0), f + 720);
    EXPECT_EQ(probe.calls.size(), 3u);
    EXPECT_EQ(probe.GetUserValue1(static_cast<short>(f + 479)), f + 479);  // block 1 still held
    EXPECT_EQ(probe.calls.size(), 3u);
    EXPECT_EQ(probe.GetUserValue1(f), f);  // block 0 was replaced: computed again
    EXPECT_EQ(probe.calls.back(), (Call{f, 240}));
}

TEST_F(IndicatorBlockTest, WeeklyBarsAreTheWeeksFridaysAndBlocksSpan1200Days) {
    MakeDays(1500);
    TickerPtr t = Open("ABC", true);
    IndicatorLibrary library;
    library.SetTicker(t.get());
    Probe probe(&library);

    const short friday = static_cast<short>(first + 4);
    ASSERT_EQ(t->GetFirstData(), friday);
    const short wednesday = static_cast<short>(friday + 1200 - 2);
    EXPECT_EQ(probe.GetUserValue1(wednesday), friday + 1200);
    EXPECT_EQ(probe.GetUserValue1(static_cast<short>(friday + 1200)), friday + 1200);
    EXPECT_EQ(probe.calls.size(), 1u);
    EXPECT_EQ(probe.calls[0].date, friday + 1200);
    EXPECT_EQ(probe.SlotStart(1), friday + 1200);
    // The Monday of the first week is the first bar's, though before the Friday.
    EXPECT_EQ(probe.GetUserValue1(first), friday);
    EXPECT_EQ(probe.calls.back(), (Call{friday, 240}));
}

TEST_F(IndicatorBlockTest, LastDataInsideABlockEndsTheComputationAndLaterBlocksReadZero) {
    MakeDays(301);  // last data F + 300
    TickerPtr t = Open("ABC");
    IndicatorLibrary library;
    library.SetTicker(t.get());
    Probe probe(&library);

    EXPECT_EQ(probe.GetUserValue1(static_cast<short>(first + 300)), first + 300);
    EXPECT_EQ(probe.calls, (std::vector<Call>{{static_cast<short>(first + 240), 61}}));
    EXPECT_EQ(probe.GetUserValue1(static_cast<short>(first + 301)), 0);
    EXPECT_EQ(probe.GetUserValue1(static_cast<short>(first + 479)), 0);
    // Block 2 starts after the last data: cleared without a computation.
    EXPECT_EQ(probe.GetUserValue1(static_cast<short>(first + 500)), 0);
    EXPECT_EQ(probe.SlotStart(2), first + 480);
    EXPECT_EQ(probe.calls.size(), 1u);
}

TEST_F(IndicatorBlockTest, ReadsWithoutATickerOrBeforeTheFirstDataComputeNothing) {
    MakeDays(10);
    IndicatorLibrary library;
    Probe probe(&library);
    EXPECT_EQ(probe.GetUserValue1(first), 0);

    TickerPtr t = Open("ABC");
    library.SetTicker(t.get());
    EXPECT_EQ(probe.GetUserValue1(static_cast<short>(first - 1)), 0);
    EXPECT_TRUE(probe.calls.empty());
}

TEST_F(IndicatorBlockTest, ADailyDateIsComputedOnceWhateverTheTime) {
    MakeDays(10);
    TickerPtr t = Open("ABC");
    IndicatorLibrary library;
    library.SetTicker(t.get());
    Probe probe(&library);
    const short day = static_cast<short>(first + 3);
    EXPECT_EQ(probe.GetUserValue1(day, 34200), day);
    EXPECT_EQ(probe.GetUserValue1(day, 57600), day);
    EXPECT_EQ(probe.GetValue(day, "default"), day);
    EXPECT_EQ(probe.calls.size(), 1u);
    // A bind drops the blocks.
    library.SetTicker(t.get());
    probe.Reset();
    EXPECT_EQ(probe.GetUserValue1(day), day);
    EXPECT_EQ(probe.calls.size(), 2u);
}

}  // namespace
}  // namespace lltest
