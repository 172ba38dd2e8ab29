// Decoding a block's run of price records into dated daily records: the
// inner loop of every history read. The decoders are chosen once per store
// type; where the processor has AVX2, the byte-fraction types ("F" and "D")
// decode two records, eight prices, in one vector, giving the same floats to
// the bit.
#pragma once

#include "market/api.h"
#include "platform/base/pricedata.h"

#include <cstdint>

namespace ll {

// The weekday code and calendar date of consecutive business days.
struct DayClock {
    int weekday;
    int calendar;
    void Next() {
        if (++weekday == 5) {
            weekday = 0;
            calendar += 3;
        } else {
            calendar += 1;
        }
    }
    // n >= 0 business days on, as n calls of Next.
    void Skip(int n) {
        calendar += n + 2 * ((weekday + n) / 5);
        weekday = (weekday + n) % 5;
    }
};

// Decodes count consecutive file records at in into out, dating them from
// clock (which moves past them); a holiday (holiday[i] non-zero) skips its
// record, and it and a record without prices or volume get weekday 7.
using RecordStamper = void (*)(const uint8_t* in, tagPriceData* out, int count, const uint8_t* holiday,
                               DayClock& clock);

// The fastest stamper this processor runs for the store type; null for an
// unknown type.
MOSKET32_API RecordStamper StamperFor(char storeType, bool openInterest);
// The stamper written without vector instructions, which the others match.
MOSKET32_API RecordStamper PortableStamperFor(char storeType, bool openInterest);

}  // namespace ll
