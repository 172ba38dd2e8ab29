// The numbers inside a stored record: each 16- or 32-bit field (floats by
// their bits) by its offset, stored little-endian. A record is its stored
// bytes with these fields in the host's order, so every other byte (texts,
// letters, what follows a NUL) passes through unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace ll {

struct ScalarField {
    uint16_t offset;
    uint8_t width;  // 2 or 4
};

#define LL_SCALAR_FIELD(Record, field) \
    ::ll::ScalarField { offsetof(Record, field), sizeof(Record::field) }

void DecodeFields(const uint8_t* stored, void* record, std::size_t size, std::span<const ScalarField> fields);
void EncodeFields(const void* record, uint8_t* stored, std::size_t size, std::span<const ScalarField> fields);

}  // namespace ll
