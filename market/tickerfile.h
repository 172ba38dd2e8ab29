// Byte layouts of the ticker data files ".dta" and ".idd": the header date
// encoding, the two header blocks, the split block and the price records of
// each store type. Pure functions over byte buffers; every field is encoded
// little-endian at its fixed offset, and reserved bytes are never touched.
#pragma once

#include "market/api.h"

#include "market/classtype.h"
#include "market/pricearray.h"
#include "platform/base/le.h"

#include <cstdint>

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
struct TickerHeaderFields {
    char name[9];          // ".dta": CUSIP (8); ".idd": the symbol's first five characters
    char description[36];
    char classLetter;
    char storeType;        // ".dta" only
    char displayType;      // ".dta" only
    char market[3];        // ".dta" only
    char userCode[7];      // ".dta" only
    char options;          // ".dta" only: 'Y' or 'N'
    char status;           // 'A' or 'I'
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

// Fixed-width text fields: Put copies at most width characters and pads with
// NUL; Get copies the field and terminates it (out holds width + 1).
MOSKET32_API void PutText(uint8_t* field, const char* text, int width);
MOSKET32_API void GetText(char* out, const uint8_t* field, int width);
// Copies at most width characters and always terminates (out holds width + 1).
MOSKET32_API void CopyText(char* out, const char* text, int width);

// The decoders of one store type, inline so that a page of records decodes
// in one loop without a call or a switch per record.
namespace pricecodec {

// Fraction steps of the byte-fraction types by byte, read as signed: a table
// load in place of a division, with the same double the division gives.
struct FractionSteps {
    double hundredths[256];
    double thirtySeconds[256];
};
constexpr FractionSteps MakeFractionSteps() {
    FractionSteps steps{};
    for (int b = -128; b < 128; ++b) {
        steps.hundredths[b & 0xFF] = b / 100.0;
        steps.thirtySeconds[b & 0xFF] = b * 3125 / 100000.0;
    }
    return steps;
}
inline constexpr FractionSteps kFractionSteps = MakeFractionSteps();

template <char Store>
inline constexpr int kPriceWidth = Store == 'F' || Store == 'D' ? 3 : 4;

template <char Store, bool OpenInterest>
inline constexpr int kRecordSize = 4 * kPriceWidth<Store> + 4 + (OpenInterest ? 4 : 0);

template <char Store>
inline float DecodeAs(const uint8_t* in) {
    if constexpr (Store == 'I') return static_cast<float>(ll::LoadI32(in));
    if constexpr (Store == 'F') return static_cast<float>(ll::LoadI16(in) + kFractionSteps.thirtySeconds[in[2]]);
    if constexpr (Store == 'D') return static_cast<float>(ll::LoadI16(in) + kFractionSteps.hundredths[in[2]]);
    if constexpr (Store == '4') return static_cast<float>(ll::LoadI16(in) + ll::LoadI16(in + 2) / 10000.0);
}

// A record's four prices side by side: each lane is the float DecodeAs gives,
// four at a time (for "I", "F" and "D" the same double rounded once; for "4"
// see below).
using Prices = float __attribute__((vector_size(16)));

template <char Store>
inline Prices DecodePricesAs(const uint8_t* in) {
    using Wholes = int32_t __attribute__((vector_size(16)));
    using Sums = double __attribute__((vector_size(32)));
    constexpr int w = kPriceWidth<Store>;
    if constexpr (Store == 'I') {
        const Wholes v = {ll::LoadI32(in), ll::LoadI32(in + w), ll::LoadI32(in + 2 * w), ll::LoadI32(in + 3 * w)};
        return __builtin_convertvector(v, Prices);
    } else {
        const Wholes whole = {ll::LoadI16(in), ll::LoadI16(in + w), ll::LoadI16(in + 2 * w), ll::LoadI16(in + 3 * w)};
        if constexpr (Store == '4') {
            // The price in ten-thousandths, n = 10000 whole + fraction, fits 32
            // bits exactly, and n * 0.0001 in double rounds to the same float as
            // whole + fraction / 10000.0 for every pair of 16-bit parts: relative
            // to the exact n / 10000, both doubles lie within 2^-38 of it, and it
            // is never nearer than 2^-37 to a point halfway between two floats,
            // so both round to the float nearest it. The tests compare the two
            // near zero, where the margin is least.
            const Wholes tenThousandths = {ll::LoadI16(in + 2), ll::LoadI16(in + w + 2), ll::LoadI16(in + 2 * w + 2),
                                           ll::LoadI16(in + 3 * w + 2)};
            const Wholes n = whole * 10000 + tenThousandths;
            return __builtin_convertvector(__builtin_convertvector(n, Sums) * 0.0001, Prices);
        } else {
            const double* steps = Store == 'D' ? kFractionSteps.hundredths : kFractionSteps.thirtySeconds;
            const Sums part = Sums{steps[in[2]], steps[in[w + 2]], steps[in[2 * w + 2]], steps[in[3 * w + 2]]};
            return __builtin_convertvector(__builtin_convertvector(whole, Sums) + part, Prices);
        }
    }
}

// True when every price is +0 or -0: one test of the bits in place of four
// float compares.
inline bool NoPrices(Prices p) {
    using Pairs = uint64_t __attribute__((vector_size(16)));
    const Pairs magnitudes = __builtin_bit_cast(Pairs, p) & 0x7FFFFFFF7FFFFFFFull;
    return (magnitudes[0] | magnitudes[1]) == 0;
}

// Sets the four prices, the volume and, with OpenInterest, open interest.
// True when the record holds no prices (each +0 or -0) and no volume.
template <char Store, bool OpenInterest>
inline bool DecodeRecordAs(const uint8_t* in, tagPriceData& r) {
    constexpr int width = kPriceWidth<Store>;
    const Prices p = DecodePricesAs<Store>(in);
    r.open = p[0];
    r.high = p[1];
    r.low = p[2];
    r.close = p[3];
    r.volume = ll::LoadI32(in + 4 * width);
    if constexpr (OpenInterest) r.openInterest = ll::LoadI32(in + 4 * width + 4);
    return NoPrices(p) && r.volume == 0;
}

}  // namespace pricecodec
