// The file bytes behind a run of a ticker's days, read on the ticker's thread
// so that another thread can decode them into the daily records the ticker's
// price cache would give, without touching the ticker or its file.
#pragma once

#include "market/api.h"

#include "platform/base/pricedata.h"

#include <cstdint>
#include <memory>

class VPriceArray;

namespace ll {

class MOSKET32_API DayBytes {
public:
    // Room for the bytes of `days` days of any store type; false when it
    // cannot be allocated.
    bool Reserve(int days);

    // Reads what the daily records of count days from start need of the
    // cache's file (and of the holidays), within the room reserved, marking
    // the ticker bad as a page load does.
    void Read(VPriceArray& prices, short start, int count);
    // On any thread: the records, as the cache's daily page loads give them.
    void Decode(tagPriceData* out) const;

private:
    int start_ = 0, count_ = 0;
    int firstDate_ = 0, lastDate_ = 0;  // of the file
    char storeType_ = 0;
    bool openInt_ = false;
    int recordSize_ = 0;  // 0: the file could not be read at all
    int32_t firstBlock_ = 0;
    int blocks_ = 0;  // blocks read from firstBlock_ on
    int dayCapacity_ = 0;
    std::unique_ptr<uint8_t[]> holiday_, bytes_;
};

}  // namespace ll
