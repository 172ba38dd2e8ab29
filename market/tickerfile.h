// Byte layouts of the ticker data files ".dta" and ".idd": the header date
// encoding, the two header blocks, the split block and the price records of
// each store type. Pure functions over byte buffers; every field is encoded
// little-endian at its fixed offset, and reserved bytes are never touched.
#pragma once

#include "market/api.h"

#include "market/classtype.h"
#include "platform/base/pricedata.h"

#include <cstdint>

namespace ll {

inline constexpr int kFileBlock = 512;       // files are read and written in whole blocks
inline constexpr int kFirstRecordBlock = 2;  // block 0 header, block 1 split block

// The 16-bit day encoding of the header dates (also used by breadth files):
// plain little-endian for v >= 0, a sign-marked form for v < 0 (-1 is FF 80,
// -300 is D4 FF). Exact inverses for -32767..32767.
MOSKET32_API void EncodeHeaderDate(int16_t day, uint8_t* out);
MOSKET32_API int16_t DecodeHeaderDate(const uint8_t* in);

// Header class letters; ".dta" and ".idd" use separate alphabets. Classes
// without a letter give ' '; an unknown letter reads as Undefined.
MOSKET32_API char DtaClassLetter(ClassType type);
MOSKET32_API ClassType DtaLetterClass(char letter);
MOSKET32_API char IddClassLetter(ClassType type);
MOSKET32_API ClassType IddLetterClass(char letter);

// The header fields as held in a block, dates as calendar days. Texts are
// NUL-terminated copies of the fixed-width fields.
// The ".idd" header names a group by the first five characters of its symbol.
inline constexpr int kIddNameLength = 5;

struct TickerHeaderFields {
    char name[9];  // ".dta": CUSIP (8); ".idd": the symbol's first kIddNameLength characters
    char description[36];
    char classLetter;
    char storeType;    // ".dta" only
    char displayType;  // ".dta" only
    char market[3];    // ".dta" only
    char userCode[7];  // ".dta" only
    char options;      // ".dta" only: 'Y' or 'N'
    char status;       // 'A' or 'I'
    int16_t firstDate;
    int16_t lastDate;
    int16_t interdayDate;
    char rsMarket[9];
    char rsTicker[9];
};
static_assert(sizeof(TickerHeaderFields) == 84, "no padding: headers compare byte for byte");

// Magic texts at offset 67 (".dta") and 42 (".idd").
inline constexpr char kDtaMagic[] = "ZTOVZ";
inline constexpr char kIddMagic[] = "ZGRPZ";

// Reads the fields of a header from its first 128 bytes.
MOSKET32_API void GetDtaHeader(const uint8_t* block, TickerHeaderFields& fields);
MOSKET32_API void GetIddHeader(const uint8_t* block, TickerHeaderFields& fields);
// Replaces the fields (and the magic) in a 512-byte header block, leaving
// every reserved byte as it was.
MOSKET32_API void PutDtaHeader(uint8_t* block, const TickerHeaderFields& fields);
MOSKET32_API void PutIddHeader(uint8_t* block, const TickerHeaderFields& fields);

// Split block (block 1): date (business day) at 503, whole part at 505,
// ten-thousandths at 507.
struct SplitFields {
    int16_t date;
    int16_t whole;
    int16_t fraction;
};
MOSKET32_API SplitFields GetSplitBlock(const uint8_t* block);
MOSKET32_API void PutSplitBlock(uint8_t* block, const SplitFields& split);
// The stored form of a ratio (whole part and rounded ten-thousandths) and back.
MOSKET32_API SplitFields MakeSplit(int16_t date, float ratio);
MOSKET32_API float SplitRatio(const SplitFields& split);

// Bytes of one price record: 20/24 for "I" and "4", 16/20 for "F" and "D"
// (without/with open interest); 0 for an unknown store type.
MOSKET32_API int PriceRecordSize(char storeType, bool openInterest);
// Records per block for a record size (the bytes after the last whole record
// carry nothing).
inline int RecordsPerBlock(int recordSize) { return kFileBlock / recordSize; }

// One price in the store type's form (4 bytes for "I", 3 for "F" and "D",
// 4 for "4"): a whole part truncated toward zero and a fraction of the same
// sign, rounded to the nearest step; values beyond the field are clamped.
MOSKET32_API void EncodePrice(char storeType, float price, uint8_t* out);
MOSKET32_API float DecodePrice(char storeType, const uint8_t* in);

// A whole record: four prices, volume and, with openInterest, open interest.
// Decoding sets only those fields of the record.
MOSKET32_API void EncodePriceRecord(char storeType, bool openInterest, const tagPriceData& record, uint8_t* out);
// The same over a stored record, rewriting only the fields whose stored bytes
// do not already read back as the record's value, so that values a float
// cannot carry exactly ("4" prices above 1023) stay as stored.
MOSKET32_API void EncodeChangedFields(char storeType, bool openInterest, const tagPriceData& record, uint8_t* out);
MOSKET32_API void DecodePriceRecord(char storeType, bool openInterest, const uint8_t* in, tagPriceData& record);

}  // namespace ll
