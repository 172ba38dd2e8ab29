// Byte layouts of a market's two files: the 512-byte ".mkt" header and the
// breadth ".dat" file (three dates, on new files a marker, then one 32-byte
// record per business day). Pure functions over byte buffers, little-endian,
// field by field; texts are NUL-padded in the file and NUL-terminated here.
#pragma once

#include "market/api.h"

#include "market/pricearray.h"

#include <cstdint>

namespace ll {

inline constexpr int kMarketBlockSize = 512;
inline constexpr int kBreadthRecordSize = 32;
inline constexpr int kBreadthRecordsPerBlock = kMarketBlockSize / kBreadthRecordSize;  // 16
// Bytes 6-7 of a breadth file that has a header block of its own.
inline constexpr uint16_t kBreadthNewTypeMarker = 0xAA55;

// The fields of a ".mkt" header block.
struct MarketHeader {
    char indexSymbol[9];     // the index ticker whose prices the market carries
    char downloadedName[9];  // breadth file stem of a downloaded market
    char computedName[9];    // breadth file stem of a computed market
    char marketCode[3];
    int download;  // 1 for "D" at byte 26, 0 otherwise ("C")
    char status;   // "A" or "I", as stored
    char description[36];
};

// Builds a whole ".mkt" block from zeros.
MOSKET32_API void EncodeMarketHeader(const MarketHeader& header, uint8_t block[kMarketBlockSize]);
MOSKET32_API MarketHeader DecodeMarketHeader(const uint8_t block[kMarketBlockSize]);

// The breadth file's dates, calendar days, as bytes 0-5 hold them.
struct BreadthDates {
    int16_t first;
    int16_t last;
    int16_t interday;
};
inline constexpr int kBreadthDatesSize = 6;

MOSKET32_API BreadthDates DecodeBreadthDates(const uint8_t bytes[kBreadthDatesSize]);
// Stores each date whose bytes do not already read as it, so that a date
// keeps the form it was stored in (00 80 and 00 FF both read as day -256).
MOSKET32_API void EncodeBreadthDates(const BreadthDates& dates, uint8_t bytes[kBreadthDatesSize]);
MOSKET32_API bool HasNewTypeMarker(const uint8_t block[kMarketBlockSize]);
// Block 0 of a new breadth file: zeros, the marker and the dates.
MOSKET32_API void NewBreadthHeaderBlock(const BreadthDates& dates, uint8_t block[kMarketBlockSize]);

// Block of the file holding breadth record `index` (a new-type file keeps
// block 0 for its header); the byte inside it is BreadthRecordByte.
inline int32_t BreadthRecordBlock(int32_t index, bool newType) {
    return index / kBreadthRecordsPerBlock + (newType ? 1 : 0);
}
inline int BreadthRecordByte(int32_t index) { return (index % kBreadthRecordsPerBlock) * kBreadthRecordSize; }

// Stores the six counts, the four volumes and a zero word.
MOSKET32_API void EncodeBreadthRecord(const tagMarketData& record, uint8_t out[kBreadthRecordSize]);
// Fills the counts and volumes (weekday code and date are left alone). A zero
// total volume reads as up + down + unchanged; otherwise the unchanged volume
// reads as total - up - down.
MOSKET32_API void DecodeBreadthRecord(const uint8_t in[kBreadthRecordSize], tagMarketData& record);

}  // namespace ll
