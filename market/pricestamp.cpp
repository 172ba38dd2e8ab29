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
// One shuffle puts each whole part, and another each fraction byte, at the
// top of a 32-bit lane, and an arithmetic shift brings it down with its sign.
// A price is then n = whole * steps + fraction steps, a whole number below
// 2^24 that a float holds exactly, divided by the steps per unit in float.
// For 32nds that is the exact value, which the table gives too; for
// hundredths the division rounds the exact value to float once, and every
// one of the 65,536 x 256 whole and fraction pairs rounds to the float the
// table's double sum gives (the tests check them all).
template <char Store, bool OpenInterest>
__attribute__((target("avx2"))) void StampByteFractions(const uint8_t* in, tagPriceData* out, int count,
                                                         const uint8_t* holiday, DayClock& shared) {
    constexpr int size = pricecodec::kRecordSize<Store, OpenInterest>;
    constexpr int steps = Store == 'D' ? 100 : 32;
    const __m128i wholes = _mm_setr_epi8(-1, -1, 0, 1, -1, -1, 3, 4, -1, -1, 6, 7, -1, -1, 9, 10);
    const __m128i fractions = _mm_setr_epi8(-1, -1, -1, 2, -1, -1, -1, 5, -1, -1, -1, 8, -1, -1, -1, 11);
    const __m128i magnitude = _mm_set1_epi32(0x7FFFFFFF);
    const __m128i perUnit = _mm_set1_epi32(steps);
    const __m128 unit = _mm_set1_ps(static_cast<float>(steps));
    DayClock clock = shared;
    for (int i = 0; i < count; ++i, in += size) {
        tagPriceData& r = out[i];
        bool empty = true;
        __m128 prices = _mm_setzero_ps();
        int32_t volume = 0, openInterest = 0;
        if (!holiday[i]) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
            const __m128i whole = _mm_srai_epi32(_mm_shuffle_epi8(bytes, wholes), 16);
            const __m128i fraction = _mm_srai_epi32(_mm_shuffle_epi8(bytes, fractions), 24);
            const __m128i n = _mm_add_epi32(_mm_mullo_epi32(whole, perUnit), fraction);
            prices = _mm_div_ps(_mm_cvtepi32_ps(n), unit);
            volume = GetI32(in + 12);
            if constexpr (OpenInterest) openInterest = GetI32(in + 16);
            empty = _mm_testz_si128(_mm_castps_si128(prices), magnitude) && volume == 0;
        }
        r.weekday = static_cast<int16_t>(empty ? 7 : clock.weekday);
        r.date = static_cast<int16_t>(clock.calendar);
        _mm_storeu_ps(&r.open, prices);
        r.volume = volume;
        r.openInterest = openInterest;
        clock.Next();
    }
    shared = clock;
}

static_assert(offsetof(tagPriceData, high) == offsetof(tagPriceData, open) + 4 &&
              offsetof(tagPriceData, close) == offsetof(tagPriceData, open) + 12);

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
