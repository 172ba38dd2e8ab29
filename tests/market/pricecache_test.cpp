// The paged record cache on its own, over an in-memory series: which record a
// day maps to, page loads and replacements, the cursor, and write-back of
// exactly the records that changed.
#include "market/pricearray.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Record i of a page read from day `start` carries the day in its volume, so
// a test can tell which day a reference points at.
class MemoryArray : public VPriceDataArray {
public:
    void ReadBlock(tagPriceData* page, short start, short count) override {
        ++reads;
        for (int i = 0; i < count; ++i) {
            page[i] = tagPriceData{};
            page[i].volume = start + i * (weekly ? 5 : 1);
        }
    }
    void WriteBlock(const tagPriceData* page, short start, short count) override {
        writes.emplace_back(start, count);
        for (int i = 0; i < count; ++i) EXPECT_EQ(page[i].close, 1.0f);
    }
    using VPriceDataArray::index;
    int skewValue() const { return skew; }

    int reads = 0;
    std::vector<std::pair<int, int>> writes;
};

constexpr short kFirst = 1000;

TEST(PriceCache, LastDateIsTheLastRecordOfItsPage) {
    for (short last : {short(1000), short(1001), short(1127), short(1128), short(1500), short(2999)}) {
        MemoryArray cache;
        cache.set_offset(kFirst);
        cache.set_skew(last);
        tagPriceData& r = cache.MarkDate(last);
        EXPECT_EQ(r.volume, last);
        EXPECT_EQ(cache.index(), 127) << last;
        const tagPriceData& next = cache.NextData();
        EXPECT_EQ(next.volume, last + 1);
        EXPECT_EQ(cache.index(), 0);
        EXPECT_EQ(cache.reads, 2);
        EXPECT_EQ(cache.PreviousData().volume, last);
        EXPECT_EQ(cache.index(), 127);
    }
}

TEST(PriceCache, DayBeforeTheFirstGivesTheFirstRecord) {
    MemoryArray cache;
    cache.set_offset(kFirst);
    cache.set_skew(kFirst + 200);  // 200 records: skew 127 - 200 % 128 = 55
    ASSERT_EQ(cache.skewValue(), 55);
    EXPECT_EQ(cache.MarkDate(kFirst - 30).volume, kFirst);
    EXPECT_EQ(cache.index(), 55);
    EXPECT_EQ(cache.PreviousData().volume, kFirst - 1);
    EXPECT_EQ(cache.index(), 54);
    EXPECT_EQ(cache.reads, 1);
}

TEST(PriceCache, WalksAcrossPagesBothWays) {
    MemoryArray cache;
    cache.set_offset(kFirst);
    cache.set_skew(kFirst + 999);
    EXPECT_EQ(cache.MarkDate(kFirst).volume, kFirst);
    for (int day = kFirst + 1; day <= kFirst + 999; ++day) ASSERT_EQ(cache.NextData().volume, day);
    for (int day = kFirst + 998; day >= kFirst; --day) ASSERT_EQ(cache.PreviousData().volume, day);
    // Eight pages forward; back over the last six costs nothing, the first two reload.
    EXPECT_EQ(cache.reads, 8 + 2);
}

TEST(PriceCache, WritesBackOnlyTheChangedRuns) {
    MemoryArray cache;
    cache.set_offset(kFirst);
    cache.MarkDate(kFirst + 3).close = 1.0f;
    for (int day = kFirst + 10; day < kFirst + 13; ++day) cache[day].close = 1.0f;
    cache.MarkDate(kFirst + 127).close = 1.0f;
    cache.MarkDate(kFirst + 128 * 3);  // another page, read only
    cache.Flush();
    const std::vector<std::pair<int, int>> expected = {{kFirst + 3, 1}, {kFirst + 10, 3}, {kFirst + 127, 1}};
    EXPECT_EQ(cache.writes, expected);
}

TEST(PriceCache, ReplacedPageIsWrittenOnlyWhenChanged) {
    MemoryArray cache;
    cache.set_offset(kFirst);
    cache.MarkDate(kFirst + 5);
    cache.MarkDate(kFirst + 128 * 6);  // same slot as page 0: replaces it
    EXPECT_TRUE(cache.writes.empty());
    cache.MarkDate(kFirst + 128 * 6 + 1).close = 1.0f;
    cache.MarkDate(kFirst);  // replaces it again
    ASSERT_EQ(cache.writes.size(), 1u);
    EXPECT_EQ(cache.writes[0], std::make_pair(kFirst + 128 * 6 + 1, 1));
    EXPECT_EQ(cache.reads, 3);
}

TEST(PriceCache, FlushEmptiesSlotsSoTheCursorReloads) {
    MemoryArray cache;
    cache.set_offset(kFirst);
    cache.MarkDate(kFirst + 4);
    cache.Flush();
    EXPECT_EQ(cache.NextData().volume, kFirst + 5);
    EXPECT_EQ(cache.reads, 2);
    cache.Discard();
    cache.MarkDate(kFirst + 6).close = 1.0f;
    cache.Discard();  // dropped without writing
    cache.Flush();
    EXPECT_TRUE(cache.writes.empty());
}

TEST(PriceCache, WeeklyRecordsAreWeeks) {
    MemoryArray cache;
    cache.WeeklyOnly(1);
    cache.set_offset(kFirst);                                  // business day 1000 is a Monday
    EXPECT_EQ(cache.MarkDate(kFirst + 2).volume, kFirst);      // Wednesday: week 0
    EXPECT_EQ(cache.MarkDate(kFirst + 5).volume, kFirst + 5);  // next Monday: week 1
    EXPECT_EQ(cache.NextData().volume, kFirst + 10);
    EXPECT_EQ(cache.index(), 2);
    cache.MarkDate(kFirst).close = 1.0f;
    cache.Flush();
    EXPECT_TRUE(cache.writes.empty());  // weekly records are never written
}

// A read from the cursor's page skips the lookup only while the mapping of
// days to records stands and the day is not before the first: otherwise the
// day is found as the mapping places it, though the cursor's page holds it.
TEST(PriceCache, CursorsPageFollowsTheMapping) {
    struct Case {
        const char* name;
        void (*change)(MemoryArray&);
        short day;
        int volume;
        int index;
    };
    const Case cases[] = {
        {"realigned to end a page", [](MemoryArray& c) { c.set_skew(kFirst + 63); }, kFirst + 63, kFirst + 63, 127},
        {"before a moved first day", [](MemoryArray& c) { c.set_offset(kFirst + 20); }, kFirst + 15, kFirst + 20, 0},
        {"unchanged", [](MemoryArray&) {}, kFirst + 15, kFirst + 15, 15},
    };
    for (const Case& c : cases) {
        MemoryArray cache;
        cache.set_offset(kFirst);
        cache.MarkDate(kFirst + 10);
        c.change(cache);
        EXPECT_EQ(cache.MarkDate(c.day).volume, c.volume) << c.name;
        EXPECT_EQ(cache.index(), c.index) << c.name;
    }
}

}  // namespace
