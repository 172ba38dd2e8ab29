// The file bytes behind a run of a ticker's days, read so that another thread
// can decode them into the daily records the ticker's price cache would give,
// without touching the ticker.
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
    // The same read in two steps. Take, on the ticker's thread, notes what
    // the read needs of the ticker, and the days' holiday flags: count of
    // them from `holidays`, or the calendar's when null; false when the file
    // cannot be read at all (Read's mark). Load then reads the file's bytes
    // on any thread while the ticker stays open; false when a read fails,
    // the records from there on reading as none.
    bool Take(VPriceArray& prices, short start, int count, const uint8_t* holidays);
    bool Load();
    // On any thread: the records, as the cache's daily page loads give them.
    void Decode(tagPriceData* out) const;

private:
    int start_ = 0, count_ = 0;
    int firstDate_ = 0, lastDate_ = 0;  // of the file
    char storeType_ = 0;
    bool openInt_ = false;
    int recordSize_ = 0;  // 0: the file could not be read at all
    int handle_ = 0;      // of the file, while its ticker is open
    int32_t firstBlock_ = 0;
    int wanted_ = 0;  // blocks to read from firstBlock_ on
    int blocks_ = 0;  // blocks read from firstBlock_ on
    int dayCapacity_ = 0;
    std::unique_ptr<uint8_t[]> holiday_, bytes_;
};

}  // namespace ll
