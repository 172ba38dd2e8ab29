// The page decoder the processor runs against the portable one: every whole
// part and fraction byte of the byte-fraction store types, with and without
// open interest, must give the same record bytes, holidays and empty records
// included.
#include "market/internal/pricestamp.h"
#include "market/tickerfile.h"
#include "platform/base/le.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kRun = 128;    // records per run, as a cache page asks for
constexpr int kSplit = 125;  // where the fast decoder's run is cut in two

// A run of records whose prices walk through consecutive (whole, fraction)
// pairs from `pair`, which moves past them; volume and open interest vary.
std::vector<uint8_t> PriceRun(int size, bool openInterest, long& pair) {
    std::vector<uint8_t> bytes(static_cast<size_t>(kRun * size));
    for (int r = 0; r < kRun; ++r) {
        uint8_t* record = bytes.data() + r * size;
        for (int p = 0; p < 4; ++p, ++pair) {
            const long at = pair % (65536L * 256);
            ll::StoreI16(record + 3 * p, static_cast<int>(at / 256) - 32768);
            record[3 * p + 2] = static_cast<uint8_t>(at % 256);
        }
        ll::StoreI32(record + 12, r % 3 == 0 ? 0 : r * 1000);
        if (openInterest) ll::StoreI32(record + 16, r * 7);
    }
    return bytes;
}

TEST(PriceStamp, TheFastDecoderGivesThePortableRecordsForEveryPriceByte) {
    for (char store : {'D', 'F'}) {
        for (bool openInterest : {false, true}) {
            const ll::RecordStamper fast = ll::StamperFor(store, openInterest);
            const ll::RecordStamper portable = ll::PortableStamperFor(store, openInterest);
            ASSERT_NE(fast, nullptr);
            ASSERT_NE(portable, nullptr);
            const int size = ll::PriceRecordSize(store, openInterest);
            uint8_t holiday[kRun] = {};
            for (int i = 0; i < kRun; i += 17) holiday[i] = 1;
            ll::DayClock fastClock{2, 10000}, portableClock{2, 10000};
            std::vector<tagPriceData> a(kRun), b(kRun);
            long mismatches = 0;
            for (long pair = 0; pair < 65536L * 256;) {
                const long first = pair;
                const std::vector<uint8_t> bytes = PriceRun(size, openInterest, pair);
                std::memset(a.data(), 0xA5, a.size() * sizeof a[0]);  // every byte must be written
                std::memset(b.data(), 0x5A, b.size() * sizeof b[0]);
                // In two calls of odd length, as a run that starts or ends
                // inside a block is.
                fast(bytes.data(), a.data(), kSplit, holiday, fastClock);
                fast(bytes.data() + kSplit * size, a.data() + kSplit, kRun - kSplit, holiday + kSplit, fastClock);
                portable(bytes.data(), b.data(), kRun, holiday, portableClock);
                if (std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) != 0 && ++mismatches < 5)
                    ADD_FAILURE() << store << (openInterest ? " with open interest" : "") << ": run from pair "
                                  << first;
            }
            EXPECT_EQ(mismatches, 0);
            EXPECT_EQ(fastClock.weekday, portableClock.weekday);
            EXPECT_EQ(fastClock.calendar, portableClock.calendar);
        }
    }
}

TEST(PriceStamp, EmptyRecordsAndHolidaysGetWeekdaySeven) {
    const int size = ll::PriceRecordSize('D', false);
    std::vector<uint8_t> bytes(static_cast<size_t>(4 * size), 0);
    ll::StoreI32(bytes.data() + size + 12, 5);  // record 1: volume only
    bytes[2 * size + 2] = 0x80;                 // record 2: -1.28, a price
    ll::StoreI16(bytes.data() + 3 * size, 1);   // record 3: 1 + (-100 hundredths) is zero
    bytes[3 * size + 2] = static_cast<uint8_t>(-100);
    const uint8_t holiday[4] = {};
    for (ll::RecordStamper stamp : {ll::StamperFor('D', false), ll::PortableStamperFor('D', false)}) {
        tagPriceData out[4];
        ll::DayClock clock{4, 500};  // a Friday: the next record is the Monday
        stamp(bytes.data(), out, 4, holiday, clock);
        EXPECT_EQ(out[0].weekday, 7);
        EXPECT_EQ(out[1].weekday, 0);
        EXPECT_EQ(out[1].date, 503);
        EXPECT_EQ(out[2].weekday, 1);
        EXPECT_FLOAT_EQ(out[2].open, -1.28f);
        EXPECT_EQ(out[3].weekday, 7);
    }
}

}  // namespace
