// The stored records of a run of business days, read from an indicator's
// block storage in one pass instead of one virtual read a day, and how
// often the storage was reset.
#pragma once

#include "indicators/storage.h"

namespace ll {

template <class Record>
class StoredDays {
public:
    // How many times the storage was reset, which every change of its
    // constants does first.
    static unsigned Resets(const BlockData<Record>& data) { return data.resets_; }

    // Calls take(k, record) for the days from + k, k in [0, count), in rising
    // order, each record as GetData gives it. The day `touch` is read first,
    // so blocks are computed in the order a reader starting there would
    // compute them (a block continuing a total from the block before it
    // depends on what is held).
    template <class Take>
    static void Read(BlockData<Record>& data, short touch, short from, int count, Take take) {
        data.GetData(touch, 0);
        const bool daily = data.library->GetLibType() == 0;
        for (int k = 0; k < count;) {
            take(k, data.GetData(static_cast<short>(from + k), 0));
            ++k;
            // The days after it in the block located last, while it is held,
            // as GetData gives them.
            if (!daily) continue;
            const Record* block = data.hitData_;
            for (unsigned offset;
                 k < count && (offset = static_cast<unsigned>(from + k - data.hitFirst_)) < data.hitSpan_; ++k)
                take(k, block[data.hitWeekly_ ? offset / 5 : offset]);
        }
    }
};

}  // namespace ll
