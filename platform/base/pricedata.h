// The daily price record, 28 bytes: what the data model's price caches hand
// out and what the real-time feed delivers as daily and weekly history. It
// lives here because the feed library carries it and knows nothing else of
// the data model.
#pragma once

#include <cstddef>
#include <cstdint>

// One day's (or week's) prices.
struct tagPriceData {
    int16_t weekday;  // 0-4 Monday-Friday; 7 = holiday or no data (daily)
    int16_t date;     // calendar day number
    float open;
    float high;
    float low;
    float close;
    int32_t volume;
    int32_t openInterest;  // 0 unless the class has ATTR_OPENINT
};
static_assert(sizeof(tagPriceData) == 28);
static_assert(offsetof(tagPriceData, date) == 2 && offsetof(tagPriceData, open) == 4);
static_assert(offsetof(tagPriceData, volume) == 20 && offsetof(tagPriceData, openInterest) == 24);
