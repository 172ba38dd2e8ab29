// Stored records to and from memory: the bytes are copied whole, then each
// number is read or written little-endian at its offset.
#include "portfolio/core/internal/fields.h"

#include "platform/base/le.h"

#include <cstring>

namespace ll {

// The whole copy comes first, so bytes outside the listed fields arrive as stored, and the loop
// then overwrites only the numbers. Each number is read from stored again, not from out, and the
// two buffers must not overlap.
void DecodeFields(const uint8_t* stored, void* record, std::size_t size, std::span<const ScalarField> fields) {
    auto* out = static_cast<uint8_t*>(record);
    std::memcpy(out, stored, size);
    for (const ScalarField& f : fields) {
        if (f.width == 2) {
            const uint16_t value = LoadU16(stored + f.offset);
            std::memcpy(out + f.offset, &value, sizeof value);
        } else {
            // Every width other than 2 is handled as 4 bytes, so a table entry must have one of
            // those two widths.
            const uint32_t value = LoadU32(stored + f.offset);
            std::memcpy(out + f.offset, &value, sizeof value);
        }
    }
}

void EncodeFields(const void* record, uint8_t* stored, std::size_t size, std::span<const ScalarField> fields) {
    const auto* in = static_cast<const uint8_t*>(record);
    std::memcpy(stored, in, size);
    for (const ScalarField& f : fields) {
        if (f.width == 2) {
            uint16_t value;
            // Going through a local with memcpy needs no alignment at the offset, and a float
            // keeps its exact bits.
            std::memcpy(&value, in + f.offset, sizeof value);
            StoreU16(stored + f.offset, value);
        } else {
            uint32_t value;
            std::memcpy(&value, in + f.offset, sizeof value);
            StoreU32(stored + f.offset, value);
        }
    }
}

}  // namespace ll
