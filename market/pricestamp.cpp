// The decoders of price records into dated daily records: a portable one per
// store type and open-interest flag, and for the byte-fraction types a vector
// one where the processor has AVX2, chosen once per store type.
#include "market/internal/pricestamp.h"

#include "market/internal/pricecodec.h"
#include "market/tickerfile.h"

#include <array>
#include <cstddef>
#include <cstring>

// The vector decoders: on x86-64 unless the build takes only the portable paths.
#if defined(__x86_64__) && !defined(LL_PORTABLE)
#define LL_STAMP_AVX2 1
#include <immintrin.h>
#endif

namespace ll {

namespace {

template <char Store, bool OpenInterest>
void StampFileRecords(const uint8_t* in, tagPriceData* out, int count, const uint8_t* holiday, DayClock& shared) {
    constexpr int size = ll::pricecodec::kRecordSize<Store, OpenInterest>;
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
            empty = ll::pricecodec::DecodeRecordAs<Store, OpenInterest>(in, r);
        }
        r.weekday = static_cast<int16_t>(empty ? 7 : clock.weekday);
        r.date = static_cast<int16_t>(clock.calendar);
        clock.Next();
    }
    shared = clock;
}

#if LL_STAMP_AVX2
// The first 32 bits of a record, weekday | calendar << 16, for the ten
// business days of a fortnight that starts on weekday w, the calendar counted
// from the fortnight's first day; the next fortnight starts 14 days on.
struct Fortnight {
    int32_t words[10];
};
constexpr int kFortnightDays = 14;
constexpr auto kFortnights = [] {
    std::array<Fortnight, 5> starts{};
    for (int w = 0; w < 5; ++w)
        for (int k = 0; k < 10; ++k) starts[w].words[k] = (w + k) % 5 | (k + 2 * ((w + k) / 5)) << 16;
    return starts;
}();

// Weekday bits that make the weekday of an empty record of a pair 7, by the
// movemask of the pair's zero tests (a record is empty when all four of its
// lanes are zero). Every weekday 0 to 4 ORed with 7 is 7.
constexpr auto kEmptyWeekdays = [] {
    std::array<std::array<int32_t, 2>, 256> sevens{};
    for (int m = 0; m < 256; ++m) sevens[m] = {(m & 0x0F) == 0x0F ? 7 : 0, (m & 0xF0) == 0xF0 ? 7 : 0};
    return sevens;
}();

// "F" and "D" records start with four 3-byte prices (a 16-bit whole part,
// then a signed byte of 32nds or hundredths) and the volume, 16 bytes in all.
// One shuffle gives each price a 32-bit lane holding the whole part in its
// low half and the fraction byte at the top of its high half, so one
// multiply-add of the halves by (256 * steps, 1) gives 256 n, where
// n = whole * steps + fraction is the price in steps: a whole number below
// 2^24, so 256 n is a float exactly. Scaled by 1/(256 * steps), that is the
// value n / steps rounded once, the scale by 256 changing no rounding. For
// 32nds it is exact, as the table's value is, and as the scale is a power of
// two a multiplication gives it; for hundredths every one of the 65,536 x 256
// whole and fraction pairs divided rounds to the float of the table's double
// sum (the tests check them all).
// Records go two at a time, one in each 128-bit half of the vectors. Each
// 28-byte record goes out as two overlapping 16-byte stores: weekday, date,
// open, high and low, then low, close, volume and open interest.
template <char Store, bool OpenInterest>
struct ByteFractions {
    static constexpr int size = ll::pricecodec::kRecordSize<Store, OpenInterest>;
    static constexpr int steps = Store == 'D' ? 100 : 32;

    // The dates come from the fortnight table rather than a step of the clock
    // per record, which would chain every record's date to the one before.
    __attribute__((target("avx2"))) static void Stamp(const uint8_t* in, tagPriceData* out, int count,
                                                      const uint8_t* holiday, DayClock& clock) {
        const int32_t* const fortnight = kFortnights[clock.weekday].words;
        const int32_t* words = fortnight;
        __m128i start = _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(clock.calendar) << 16));
        int i = 0;
        for (; i + 1 < count; i += 2) {
            Two<true>(in + i * size, holiday + i, out + i, words, start);
            if ((words += 2) == fortnight + 10) {
                words = fortnight;
                start = _mm_add_epi32(start, _mm_set1_epi32(kFortnightDays << 16));
            }
        }
        if (i < count) Two<false>(in + i * size, holiday + i, out + i, words, start);  // an odd run's last
        clock.Skip(count);
    }

    // The record at in and, with both, the one after it, into out[0] and
    // out[1]; words holds their first 32 bits counted from start.
    template <bool both>
    __attribute__((target("avx2"), always_inline)) static inline void Two(const uint8_t* in, const uint8_t* holiday,
                                                                          tagPriceData* out, const int32_t* words,
                                                                          __m128i start) {
        const __m256i lanes =
            _mm256_broadcastsi128_si256(_mm_setr_epi8(0, 1, -1, 2, 3, 4, -1, 5, 6, 7, -1, 8, 9, 10, -1, 11));
        const __m256i volumeLane =
            _mm256_broadcastsi128_si256(_mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 12, 13, 14, 15, -1, -1, -1, -1));
        const __m256i weights = _mm256_set1_epi32(256 * steps | 1 << 16);
        const uint8_t* second = both ? in + size : in;
        const uint8_t secondHoliday = both ? holiday[1] : holiday[0];
        __m256i bytes;
        if constexpr (both && size == 16)  // the two records lie side by side
            bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
        else
            bytes = _mm256_inserti128_si256(_mm256_castsi128_si256(Load(in)), Load(second), 1);
        uint16_t holidays = holiday[0];  // both flags in one test
        if constexpr (both) std::memcpy(&holidays, holiday, sizeof holidays);
        if (holidays) bytes = _mm256_and_si256(bytes, _mm256_setr_m128i(Kept(holiday[0]), Kept(secondHoliday)));
        const __m256i n256 = _mm256_madd_epi16(_mm256_shuffle_epi8(bytes, lanes), weights);
        __m256i tail = _mm256_shuffle_epi8(bytes, volumeLane);  // 0, 0, volume, 0 in each half
        const __m256i zero = _mm256_cmpeq_epi32(_mm256_or_si256(n256, tail), _mm256_setzero_si256());
        const int empty = _mm256_movemask_ps(_mm256_castsi256_ps(zero));
        if constexpr (OpenInterest) {
            tail = _mm256_insert_epi32(tail, holiday[0] ? 0 : ll::LoadI32(in + 16), 3);
            tail = _mm256_insert_epi32(tail, secondHoliday ? 0 : ll::LoadI32(second + 16), 7);
        }
        const __m256i prices = _mm256_castps_si256(Scaled(_mm256_cvtepi32_ps(n256)));
        const __m128i counted = _mm_add_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(words)), start);
        const __m128i pair =
            _mm_or_si128(counted, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kEmptyWeekdays[empty].data())));
        // The pair's words to the first 32 bits of each half.
        const __m256i dated =
            _mm256_permutevar8x32_epi32(_mm256_castsi128_si256(pair), _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1));
        const __m256i head = _mm256_blend_epi32(_mm256_slli_si256(prices, 4), dated, 0x11);
        const __m256i rest = _mm256_unpackhi_epi64(prices, tail);
        uint8_t* r = reinterpret_cast<uint8_t*>(out);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(r), _mm256_castsi256_si128(head));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(r + 12), _mm256_castsi256_si128(rest));
        if constexpr (both) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(r + 28), _mm256_extracti128_si256(head, 1));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(r + 40), _mm256_extracti128_si256(rest, 1));
        }
    }

    // 256 n in each lane to the price: n / steps.
    __attribute__((target("avx2"))) static __m256 Scaled(__m256 n256) {
        if constexpr (Store == 'F') return _mm256_mul_ps(n256, _mm256_set1_ps(1.0f / (256 * steps)));
        return _mm256_div_ps(n256, _mm256_set1_ps(256.0f * steps));
    }
    __attribute__((target("avx2"))) static __m128i Load(const uint8_t* in) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    }
    // All ones for a record that counts, zeros for a holiday's.
    __attribute__((target("avx2"))) static __m128i Kept(uint8_t isHoliday) {
        return isHoliday ? _mm_setzero_si128() : _mm_set1_epi32(-1);
    }
};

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
    case 'I':
        return openInt ? StampFileRecords<'I', true> : StampFileRecords<'I', false>;
    case 'F':
        return openInt ? StampFileRecords<'F', true> : StampFileRecords<'F', false>;
    case 'D':
        return openInt ? StampFileRecords<'D', true> : StampFileRecords<'D', false>;
    case '4':
        return openInt ? StampFileRecords<'4', true> : StampFileRecords<'4', false>;
    default:
        return nullptr;
    }
}

RecordStamper StamperFor(char storeType, bool openInt) {
#if LL_STAMP_AVX2
    if (HasAvx2()) {
        if (storeType == 'D') return openInt ? ByteFractions<'D', true>::Stamp : ByteFractions<'D', false>::Stamp;
        if (storeType == 'F') return openInt ? ByteFractions<'F', true>::Stamp : ByteFractions<'F', false>::Stamp;
    }
#endif
    return PortableStamperFor(storeType, openInt);
}

}  // namespace ll
