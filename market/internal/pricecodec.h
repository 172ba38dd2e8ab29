// The decoders of the price records of each store type, inline so that a
// page of records decodes in one loop without a call or a switch per record:
// the scalar form, and the four prices of a record side by side in a vector.
#pragma once

#include "platform/base/le.h"
#include "platform/base/pricedata.h"

#include <cstdint>

namespace ll::pricecodec {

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

}  // namespace ll::pricecodec
