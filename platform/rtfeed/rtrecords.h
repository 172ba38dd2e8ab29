// The real-time feed's records. Bars (RTPriceData, 57 bytes), quotes
// (RTQuote, 138 bytes) and headlines (RTHeadline, 284 bytes) are packed,
// little-endian layouts that programs copy and store whole; their offsets are
// pinned below. Ticks, bid/ask pairs and responses are in-memory records only.
#pragma once

#include "platform/rtfeed/api.h"

#include <bit>
#include <cstddef>
#include <cstdint>

// The kind of a symbol as the data model numbers it (0 Undefined, 1 Stock,
// 2 Warrant ... 8 Market); its values are named in market/classtype.h.
enum ClassType : int32_t;

static_assert(std::endian::native == std::endian::little, "the packed records are stored as they lie in memory");

#pragma pack(push, 1)

// One bar of a real-time ticker, built for the ticker's view interval. A bar
// is named by the day and the start of its interval.
struct RTPriceData {
    int16_t size;      // 57
    uint8_t reserved;  // 0
    int32_t interval;  // seconds the bar spans
    int32_t ticks;     // trades in the bar
    int16_t day;       // calendar day number
    int32_t time;      // seconds since midnight at which the interval starts
    double open;
    double high;
    double low;
    double close;
    uint32_t volume;
    uint32_t openInterest;
};

// The current quote of a symbol.
struct RTQuote {
    int16_t size;  // 138; 0 = no quote yet
    uint8_t unused;
    int16_t date;  // calendar day number of the quote
    int32_t time;  // seconds since midnight
    double yesterdayClose;
    double last;
    uint32_t volume;
    double bid;
    double ask;
    uint32_t bidSize;
    uint32_t askSize;
    double high;
    double low;
    double open;
    uint32_t tradeVolume;  // volume of the last trade
    double yearHigh;
    double yearLow;
    char market[3];        // market code, up to 2 characters
    int32_t spare;         // 0
    int16_t dividendDate;  // calendar day number; -32768 = no dividend
    int32_t dividendFrequency;
    double dividendAmount;
    double earnings;  // per share
    double impliedPrice;
    uint32_t yesterdayVolume;
};

// One news headline. The item names the article behind it.
struct RTHeadline {
    char item[22];   // NUL-terminated
    int16_t date;    // calendar day number
    int32_t time;    // seconds since midnight
    char text[256];  // NUL-terminated
};

#pragma pack(pop)

static_assert(sizeof(RTPriceData) == 57);
static_assert(offsetof(RTPriceData, interval) == 3 && offsetof(RTPriceData, ticks) == 7);
static_assert(offsetof(RTPriceData, day) == 11 && offsetof(RTPriceData, time) == 13);
static_assert(offsetof(RTPriceData, open) == 17 && offsetof(RTPriceData, high) == 25);
static_assert(offsetof(RTPriceData, low) == 33 && offsetof(RTPriceData, close) == 41);
static_assert(offsetof(RTPriceData, volume) == 49 && offsetof(RTPriceData, openInterest) == 53);

static_assert(sizeof(RTQuote) == 138);
static_assert(offsetof(RTQuote, date) == 3 && offsetof(RTQuote, time) == 5);
static_assert(offsetof(RTQuote, yesterdayClose) == 9 && offsetof(RTQuote, last) == 17);
static_assert(offsetof(RTQuote, volume) == 25 && offsetof(RTQuote, bid) == 29 && offsetof(RTQuote, ask) == 37);
static_assert(offsetof(RTQuote, bidSize) == 45 && offsetof(RTQuote, askSize) == 49);
static_assert(offsetof(RTQuote, high) == 53 && offsetof(RTQuote, low) == 61 && offsetof(RTQuote, open) == 69);
static_assert(offsetof(RTQuote, tradeVolume) == 77);
static_assert(offsetof(RTQuote, yearHigh) == 81 && offsetof(RTQuote, yearLow) == 89);
static_assert(offsetof(RTQuote, market) == 97 && offsetof(RTQuote, spare) == 100);
static_assert(offsetof(RTQuote, dividendDate) == 104 && offsetof(RTQuote, dividendFrequency) == 106);
static_assert(offsetof(RTQuote, dividendAmount) == 110 && offsetof(RTQuote, earnings) == 118);
static_assert(offsetof(RTQuote, impliedPrice) == 126 && offsetof(RTQuote, yesterdayVolume) == 134);

static_assert(sizeof(RTHeadline) == 284);
static_assert(offsetof(RTHeadline, date) == 22 && offsetof(RTHeadline, time) == 24);
static_assert(offsetof(RTHeadline, text) == 28);

// One trade.
struct RTTick {
    int16_t day;   // calendar day number
    int32_t time;  // seconds since midnight
    double price;
    uint32_t volume;
};

// The best bid and ask.
struct RTQuoteBidAsk {
    int16_t day;
    int32_t time;
    double bid;
    double ask;
    uint32_t bidSize;
    uint32_t askSize;
};

// The answer to a request of a ticker.
enum : int32_t { RTREQ_OPEN = 1, RTREQ_INTERVAL = 2, RTREQ_REFRESH = 3, RTREQ_HISTORY = 4 };
struct RTResponse {
    int32_t request;  // RTREQ_OPEN ...
    int32_t result;   // nonzero: the symbol is known and its data were sent
};
