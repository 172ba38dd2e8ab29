// Byte layouts of ".dta" and ".idd" files: field offsets and the encodings of
// dates and prices. Nothing here touches a file; every reader takes only the
// bytes it names, every writer changes only the bytes of its fields.
#include "market/tickerfile.h"

#include "market/internal/pricecodec.h"
#include "platform/base/fixedtext.h"
#include "platform/base/le.h"

#include <cmath>
#include <cstring>

namespace ll {

namespace {

// ".dta" header offsets.
constexpr int kDtaCusip = 0, kDtaDescription = 8, kDtaClass = 43, kDtaStore = 44, kDtaDisplay = 45, kDtaMarket = 46,
              kDtaUserCode = 48, kDtaOptions = 54, kDtaStatus = 55, kDtaMagicAt = 67, kDtaFirst = 72, kDtaLast = 74,
              kDtaInterday = 76, kDtaRSMarket = 80, kDtaRSTicker = 88;
// ".idd" header offsets.
constexpr int kIddName = 0, kIddDescription = 5, kIddClass = 40, kIddStatus = 41, kIddMagicAt = 42, kIddFirst = 47,
              kIddLast = 49, kIddInterday = 51, kIddRSMarket = 53, kIddRSTicker = 61;
// Split block offsets.
constexpr int kSplitDate = 503, kSplitWhole = 505, kSplitFraction = 507;

// Letters by class value 0-10; ' ' where a format has none.
constexpr char kDtaLetters[] = {' ', 'S', 'W', ' ', ' ', 'I', 'M', 'F', ' ', ' ', ' '};
constexpr char kIddLetters[] = {' ', ' ', ' ', 'G', 'S', ' ', ' ', ' ', ' ', 'M', 'P'};

char LetterOf(const char* letters, ClassType type) { return type >= 0 && type <= ctPortFGroup ? letters[type] : ' '; }

ClassType ClassOfLetter(const char* letters, char letter) {
    if (letter == ' ') return ctUndefined;
    for (int c = 0; c <= ctPortFGroup; ++c)
        if (letters[c] == letter) return static_cast<ClassType>(c);
    return ctUndefined;
}

// Truncation toward zero into [lo, hi]; NaN gives 0. Keeps every conversion
// defined for prices a caller may set to anything.
long long TruncClamped(double value, long long lo, long long hi) {
    if (!(value == value)) return 0;
    if (value <= static_cast<double>(lo)) return lo;
    if (value >= static_cast<double>(hi)) return hi;
    return static_cast<long long>(value);
}

// How a fraction type stores the part of a price after its whole part: the
// fraction is (f +- half) * scale truncated, within +-limit.
struct FractionRule {
    double half, scale;
    long long limit;
};
constexpr FractionRule kThirtySeconds{0.0, 100000.0 / 3125.0, 127};  // f * 100000 / 3125, truncated
constexpr FractionRule kHundredths{0.005, 100.0, 127};
constexpr FractionRule kTenThousandths{0.00005, 10000.0, 32767};

const FractionRule* FractionRuleOf(char storeType) {
    switch (storeType) {
    case 'F':
        return &kThirtySeconds;
    case 'D':
        return &kHundredths;
    case '4':
        return &kTenThousandths;
    default:
        return nullptr;
    }
}

// A whole part and a rounded fraction of the same sign, the half taken away
// for negative values so that a stored value reads back and writes again
// unchanged.
void SplitPrice(double price, const FractionRule& rule, int16_t& whole, int& fraction) {
    const long long w = TruncClamped(price, INT16_MIN, INT16_MAX);
    const double f = price - static_cast<double>(w);
    whole = static_cast<int16_t>(w);
    if (!(f > -1 && f < 1)) {  // the whole part was clamped: no fraction
        fraction = 0;
        return;
    }
    const double rounded = f < 0 ? (f - rule.half) * rule.scale : (f + rule.half) * rule.scale;
    fraction = static_cast<int>(TruncClamped(rounded, -rule.limit, rule.limit));
}

// A whole part and fraction as the type stores them: 16 bits and a byte, or
// 16 and 16 bits for "4".
void PutSplit(char storeType, int whole, int fraction, uint8_t* out) {
    StoreI16(out, whole);
    if (storeType == '4')
        StoreI16(out + 2, fraction);
    else
        out[2] = static_cast<uint8_t>(fraction);
}

}  // namespace

void EncodeHeaderDate(int16_t day, uint8_t* out) {
    const int v = day;
    if (v >= 0) {
        out[0] = static_cast<uint8_t>(v % 256);
        out[1] = static_cast<uint8_t>(v / 256);
        return;
    }
    const int q = v / 256;  // truncated toward zero
    const int r = v - 256 * q;
    out[0] = static_cast<uint8_t>(r < 0 ? r + 256 : 0);
    out[1] = static_cast<uint8_t>(r < 0 ? ((q + 256) | 0x80) : q + 256);
}

int16_t DecodeHeaderDate(const uint8_t* in) {
    const int lo = in[0], hi = in[1];
    if (hi < 0x80) return static_cast<int16_t>(hi * 256 + lo);
    if (hi == 0x80) return static_cast<int16_t>(lo - 256);
    if (lo == 0) return static_cast<int16_t>(hi * 256 - 65536);
    return static_cast<int16_t>((hi - 1) * 256 + lo - 65536);
}

char DtaClassLetter(ClassType type) { return LetterOf(kDtaLetters, type); }
ClassType DtaLetterClass(char letter) { return ClassOfLetter(kDtaLetters, letter); }
char IddClassLetter(ClassType type) { return LetterOf(kIddLetters, type); }
ClassType IddLetterClass(char letter) { return ClassOfLetter(kIddLetters, letter); }

void GetDtaHeader(const uint8_t* block, TickerHeaderFields& h) {
    std::memset(&h, 0, sizeof h);
    GetText(h.name, block + kDtaCusip);
    GetText(h.description, block + kDtaDescription);
    h.classLetter = static_cast<char>(block[kDtaClass]);
    h.storeType = static_cast<char>(block[kDtaStore]);
    h.displayType = static_cast<char>(block[kDtaDisplay]);
    GetText(h.market, block + kDtaMarket);
    GetText(h.userCode, block + kDtaUserCode);
    h.options = static_cast<char>(block[kDtaOptions]);
    h.status = static_cast<char>(block[kDtaStatus]);
    h.firstDate = DecodeHeaderDate(block + kDtaFirst);
    h.lastDate = DecodeHeaderDate(block + kDtaLast);
    h.interdayDate = DecodeHeaderDate(block + kDtaInterday);
    GetText(h.rsMarket, block + kDtaRSMarket);
    GetText(h.rsTicker, block + kDtaRSTicker);
}

void PutDtaHeader(uint8_t* block, const TickerHeaderFields& h) {
    PutText(block + kDtaCusip, h.name);
    PutText(block + kDtaDescription, h.description);
    block[kDtaClass] = static_cast<uint8_t>(h.classLetter);
    block[kDtaStore] = static_cast<uint8_t>(h.storeType);
    block[kDtaDisplay] = static_cast<uint8_t>(h.displayType);
    PutText(block + kDtaMarket, h.market);
    PutText(block + kDtaUserCode, h.userCode);
    block[kDtaOptions] = static_cast<uint8_t>(h.options);
    block[kDtaStatus] = static_cast<uint8_t>(h.status);
    std::memcpy(block + kDtaMagicAt, kDtaMagic, 5);
    EncodeHeaderDate(h.firstDate, block + kDtaFirst);
    EncodeHeaderDate(h.lastDate, block + kDtaLast);
    EncodeHeaderDate(h.interdayDate, block + kDtaInterday);
    PutText(block + kDtaRSMarket, h.rsMarket);
    PutText(block + kDtaRSTicker, h.rsTicker);
}

void GetIddHeader(const uint8_t* block, TickerHeaderFields& h) {
    std::memset(&h, 0, sizeof h);
    CopyText(h.name, GetField(block + kIddName, kIddNameLength));
    GetText(h.description, block + kIddDescription);
    h.classLetter = static_cast<char>(block[kIddClass]);
    h.status = static_cast<char>(block[kIddStatus]);
    h.storeType = h.displayType = 'D';
    h.firstDate = DecodeHeaderDate(block + kIddFirst);
    h.lastDate = DecodeHeaderDate(block + kIddLast);
    h.interdayDate = DecodeHeaderDate(block + kIddInterday);
    GetText(h.rsMarket, block + kIddRSMarket);
    GetText(h.rsTicker, block + kIddRSTicker);
}

void PutIddHeader(uint8_t* block, const TickerHeaderFields& h) {
    PutField(block + kIddName, kIddNameLength, GetField(h.name, kIddNameLength));
    PutText(block + kIddDescription, h.description);
    block[kIddClass] = static_cast<uint8_t>(h.classLetter);
    block[kIddStatus] = static_cast<uint8_t>(h.status);
    std::memcpy(block + kIddMagicAt, kIddMagic, 5);
    EncodeHeaderDate(h.firstDate, block + kIddFirst);
    EncodeHeaderDate(h.lastDate, block + kIddLast);
    EncodeHeaderDate(h.interdayDate, block + kIddInterday);
    PutText(block + kIddRSMarket, h.rsMarket);
    PutText(block + kIddRSTicker, h.rsTicker);
}

SplitFields GetSplitBlock(const uint8_t* block) {
    return {LoadI16(block + kSplitDate), LoadI16(block + kSplitWhole), LoadI16(block + kSplitFraction)};
}

void PutSplitBlock(uint8_t* block, const SplitFields& split) {
    StoreI16(block + kSplitDate, split.date);
    StoreI16(block + kSplitWhole, split.whole);
    StoreI16(block + kSplitFraction, split.fraction);
}

SplitFields MakeSplit(int16_t date, float ratio) {
    const long long whole = TruncClamped(ratio, INT16_MIN, INT16_MAX);
    const long long fraction =
        TruncClamped((ratio - static_cast<double>(whole) + 0.00005) * 10000, INT16_MIN, INT16_MAX);
    return {date, static_cast<int16_t>(whole), static_cast<int16_t>(fraction)};
}

float SplitRatio(const SplitFields& split) { return static_cast<float>(split.whole + split.fraction * 0.0001); }

int PriceRecordSize(char storeType, bool openInterest) {
    const int extra = openInterest ? 4 : 0;
    switch (storeType) {
    case 'I':
    case '4':
        return 20 + extra;
    case 'F':
    case 'D':
        return 16 + extra;
    default:
        return 0;
    }
}

void EncodePrice(char storeType, float price, uint8_t* out) {
    if (storeType == 'I') {
        StoreI32(out, static_cast<int32_t>(TruncClamped(price, INT32_MIN, INT32_MAX)));
        return;
    }
    const FractionRule* rule = FractionRuleOf(storeType);
    if (!rule) return;
    int16_t whole;
    int fraction;
    SplitPrice(price, *rule, whole, fraction);
    PutSplit(storeType, whole, fraction, out);
}

using pricecodec::DecodeAs;

float DecodePrice(char storeType, const uint8_t* in) {
    switch (storeType) {
    case 'I':
        return DecodeAs<'I'>(in);
    case 'F':
        return DecodeAs<'F'>(in);
    case 'D':
        return DecodeAs<'D'>(in);
    case '4':
        return DecodeAs<'4'>(in);
    default:
        return 0;
    }
}

// The whole parts and fractions of four prices of a fraction type as
// SplitPrice gives them, when every price lies strictly between -32767 and
// 32767 (false otherwise, and for a NaN): SplitPrice's double operations in
// SplitPrice's order, four at a time (f - h is f + (-h) exactly). Inside that
// range the whole part needs no clamp and the fraction none.
using Words = int32_t __attribute__((vector_size(16)));

template <char Store>
static bool SplitFourPricesAs(const float (&prices)[4], Words& whole, Words& fraction) {
    using Doubles = double __attribute__((vector_size(32)));
    using Mask = int64_t __attribute__((vector_size(32)));
    constexpr const FractionRule& rule = Store == 'F' ? kThirtySeconds : Store == 'D' ? kHundredths : kTenThousandths;
    const Doubles p{prices[0], prices[1], prices[2], prices[3]};
    const Mask inside = (p > -32767.0) & (p < 32767.0);
    if (!(inside[0] & inside[1] & inside[2] & inside[3])) return false;
    whole = __builtin_convertvector(p, Words);  // truncated, as TruncClamped in range
    const Doubles f = p - __builtin_convertvector(whole, Doubles);
    const Doubles half = f < 0 ? Doubles{} - rule.half : Doubles{} + rule.half;
    fraction = __builtin_convertvector((f + half) * rule.scale, Words);
    return true;
}

static bool SplitFourPrices(char storeType, const float (&prices)[4], Words& whole, Words& fraction) {
    switch (storeType) {
    case 'F':
        return SplitFourPricesAs<'F'>(prices, whole, fraction);
    case 'D':
        return SplitFourPricesAs<'D'>(prices, whole, fraction);
    case '4':
        return SplitFourPricesAs<'4'>(prices, whole, fraction);
    default:
        return false;
    }
}

// Encodes the fields of a record that `keep` does not hold bitwise equal
// (every field without `keep`).
static void EncodeFields(char storeType, bool openInterest, const tagPriceData& r, const tagPriceData* keep,
                         uint8_t* out) {
    const int width = storeType == 'F' || storeType == 'D' ? 3 : 4;
    auto differs = [&](const auto& value, const auto& stored) {
        return !keep || std::memcmp(&value, &stored, sizeof value) != 0;
    };
    const tagPriceData& k = keep ? *keep : r;
    const float prices[4] = {r.open, r.high, r.low, r.close}, stored[4] = {k.open, k.high, k.low, k.close};
    Words whole, fraction;
    const bool fourAtOnce = SplitFourPrices(storeType, prices, whole, fraction);
    for (int p = 0; p < 4; ++p) {
        if (!differs(prices[p], stored[p])) continue;
        if (fourAtOnce)
            PutSplit(storeType, whole[p], fraction[p], out + p * width);
        else
            EncodePrice(storeType, prices[p], out + p * width);
    }
    if (differs(r.volume, k.volume)) StoreI32(out + 4 * width, r.volume);
    if (openInterest && differs(r.openInterest, k.openInterest)) StoreI32(out + 4 * width + 4, r.openInterest);
}

void EncodePriceRecord(char storeType, bool openInterest, const tagPriceData& r, uint8_t* out) {
    EncodeFields(storeType, openInterest, r, nullptr, out);
}

void EncodeChangedFields(char storeType, bool openInterest, const tagPriceData& r, uint8_t* out) {
    tagPriceData stored{};
    DecodePriceRecord(storeType, openInterest, out, stored);
    EncodeFields(storeType, openInterest, r, &stored, out);
}

void DecodePriceRecord(char storeType, bool openInterest, const uint8_t* in, tagPriceData& r) {
    using pricecodec::DecodeRecordAs;
    switch (storeType) {
    case 'I':
        openInterest ? DecodeRecordAs<'I', true>(in, r) : DecodeRecordAs<'I', false>(in, r);
        return;
    case 'F':
        openInterest ? DecodeRecordAs<'F', true>(in, r) : DecodeRecordAs<'F', false>(in, r);
        return;
    case 'D':
        openInterest ? DecodeRecordAs<'D', true>(in, r) : DecodeRecordAs<'D', false>(in, r);
        return;
    case '4':
        openInterest ? DecodeRecordAs<'4', true>(in, r) : DecodeRecordAs<'4', false>(in, r);
        return;
    default:
        return;
    }
}

}  // namespace ll
