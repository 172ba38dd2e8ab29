// A definition's stored bytes, field by field: 4-byte little-endian
// integers, the file time low half first, texts at their fixed widths.
#include "indicators/internal/custrecord.h"

#include "platform/base/le.h"

#include <cstring>

namespace ll {

namespace {

// N is deduced from the destination, so the copied width follows the field. The last byte is
// forced to zero: a 17-byte name keeps at most 16 characters.
template <size_t N>
void GetText(char (&text)[N], const uint8_t* field) {
    std::memcpy(text, field, N);
    text[N - 1] = 0;
}

}  // namespace

// Nothing is bounds-checked; the caller must have size bytes available. The id read here is
// replaced when AddIndDesc takes the definition.
void DecodeCustIndDesc(const uint8_t* bytes, int size, CustIndDesc& desc) {
    desc.id = LoadI32(bytes + 0);
    desc.plotClass = LoadI32(bytes + 4);
    desc.ruleFileTime = {LoadU32(bytes + 8), LoadU32(bytes + 12)};
    GetText(desc.ruleFile, bytes + 16);
    GetText(desc.name, bytes + 271);
    GetText(desc.udfName1, bytes + 288);
    GetText(desc.udfName2, bytes + 352);
    desc.level1 = LoadI32(bytes + 416);
    desc.level2 = LoadI32(bytes + 420);
    // A version 1 record ends at byte 424, so reading on would take the next record's bytes or
    // pass the buffer's end.
    desc.dataClass = size >= kCustIndRecord ? LoadI32(bytes + 424) : 0;
}

// Writes the full 428-byte form, so the destination needs that much room. Texts are copied at full
// width, including bytes after their terminator.
void EncodeCustIndDesc(const CustIndDesc& desc, uint8_t* bytes) {
    StoreI32(bytes + 0, desc.id);
    StoreI32(bytes + 4, desc.plotClass);
    StoreU32(bytes + 8, desc.ruleFileTime.dwLowDateTime);
    StoreU32(bytes + 12, desc.ruleFileTime.dwHighDateTime);
    std::memcpy(bytes + 16, desc.ruleFile, sizeof desc.ruleFile);
    std::memcpy(bytes + 271, desc.name, sizeof desc.name);
    std::memcpy(bytes + 288, desc.udfName1, sizeof desc.udfName1);
    std::memcpy(bytes + 352, desc.udfName2, sizeof desc.udfName2);
    StoreI32(bytes + 416, desc.level1);
    StoreI32(bytes + 420, desc.level2);
    StoreI32(bytes + 424, desc.dataClass);
}

}  // namespace ll
