#include "market/pricestamp.h"

#include "market/tickerfile.h"

#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

template <char Store, bool OpenInterest>
void StampFileRecords(const uint8_t* in, tagPriceData* out, int count, const uint8_t* holiday, DayClock& shared) {
    constexpr int size = pricecodec::kRecordSize<Store, OpenInterest>;
    DayClock clock = shared;  // kept in registers: the records may alias it
    for (int i = 0; i < count; ++i, in += size) {
        // Each field is written in place: a record put together on the stack
        // and copied would be read back before its small stores complete.
        tagPriceData& r = out[i];
        r.openInterest = 0;
        bool empty = true;
        if (holiday[i]) {
            r.open = r.high = r.low = r.close = 0;
            r.volume = 0;
        } else {
            empty = pricecodec::DecodeRecordAs<Store, OpenInterest>(in, r);
        }
        r.weekday = static_cast<int16_t>(empty ? 7 : clock.weekday);
        r.date = static_cast<int16_t>(clock.calendar);
        clock.Next();
    }
    shared = clock;
}

#if defined(__x86_64__)
// "F" and "D" records start with four 3-byte prices (a 16-bit whole part,
// then a signed byte of 32nds or hundredths) and the volume, 16 bytes in all.
// One shuffle gives each price a 32-bit lane holding the whole part in its
// low half and the fraction byte at the top of its high half, so one
// multiply-add of the halves by (256 * steps, 1) gives 256 n, where
// n = whole * steps + fraction is the price in steps: a whole number below
// 2^24, so 256 n is a float exactly. Scaled by 1/(256 * steps), that is the
// value n / steps rounded once, the scale by 256 changing no rounding. For
// 32nds it is exact, as the table's value is; for hundredths every one of the
// 65,536 x 256 whole and fraction pairs rounds to the float of the table's
// double sum (the tests check them all).
// The 28-byte record goes out as two overlapping 16-byte stores: weekday,
// date, open, high and low, then low, close, volume and open interest.
template <char Store, bool OpenInterest>
__attribute__((target("avx2"))) void StampByteFractions(const uint8_t* in, tagPriceData* out, int count,
                                                         const uint8_t* holiday, DayClock& shared) {
    constexpr int size = pricecodec::kRecordSize<Store, OpenInterest>;
    constexpr int steps = Store == 'D' ? 100 : 32;
    const __m128i lanes = _mm_setr_epi8(0, 1, -1, 2, 3, 4, -1, 5, 6, 7, -1, 8, 9, 10, -1, 11);
    const __m128i volumeLane = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 12, 13, 14, 15, -1, -1, -1, -1);
    const __m128i weights = _mm_set1_epi32(256 * steps | 1 << 16);
    const __m128 perStep = _mm_set1_ps(256.0f * steps);
    DayClock clock = shared;
    for (int i = 0; i < count; ++i, in += size) {
        uint8_t* r = reinterpret_cast<uint8_t*>(out + i);
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        if (holiday[i]) bytes = _mm_setzero_si128();
        const __m128i n256 = _mm_madd_epi16(_mm_shuffle_epi8(bytes, lanes), weights);
        __m128i tail = _mm_shuffle_epi8(bytes, volumeLane);  // 0, 0, volume, 0
        const bool empty = _mm_testz_si128(_mm_or_si128(n256, tail), _mm_or_si128(n256, tail));
        if constexpr (OpenInterest) tail = _mm_insert_epi32(tail, holiday[i] ? 0 : GetI32(in + 16), 3);
        const __m128i prices = _mm_castps_si128(_mm_div_ps(_mm_cvtepi32_ps(n256), perStep));
        const int weekday = empty ? 7 : clock.weekday;
        const __m128i dated = _mm_cvtsi32_si128(static_cast<int>((weekday & 0xFFFF) | (clock.calendar << 16)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(r), _mm_blend_epi32(_mm_slli_si128(prices, 4), dated, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(r + 12), _mm_unpackhi_epi64(prices, tail));
        clock.Next();
    }
    shared = clock;
}

static_assert(offsetof(tagPriceData, date) == 2 && offsetof(tagPriceData, open) == 4 &&
              offsetof(tagPriceData, low) == 12 && offsetof(tagPriceData, volume) == 20 &&
              offsetof(tagPriceData, openInterest) == 24 && sizeof(tagPriceData) == 28);

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

}  // namespace

RecordStamper PortableStamperFor(char storeType, bool openInt) {
    switch (storeType) {
    case 'I': return openInt ? StampFileRecords<'I', true> : StampFileRecords<'I', false>;
    case 'F': return openInt ? StampFileRecords<'F', true> : StampFileRecords<'F', false>;
    case 'D': return openInt ? StampFileRecords<'D', true> : StampFileRecords<'D', false>;
    case '4': return openInt ? StampFileRecords<'4', true> : StampFileRecords<'4', false>;
    default: return nullptr;
    }
}

RecordStamper StamperFor(char storeType, bool openInt) {
#if defined(__x86_64__)
    if (HasAvx2()) {
        if (storeType == 'D') return openInt ? StampByteFractions<'D', true> : StampByteFractions<'D', false>;
        if (storeType == 'F') return openInt ? StampByteFractions<'F', true> : StampByteFractions<'F', false>;
    }
#endif
    return PortableStamperFor(storeType, openInt);
}
