// Little-endian reads and writes of the fixed-width integers and floats that
// every file and wire record of the suite is made of. Each works byte by byte,
// so a field may lie at any offset and the host's byte order never matters.
#pragma once

#include <bit>
#include <cstdint>

namespace ll {

inline uint16_t LoadU16(const void* at) {
    const auto* p = static_cast<const uint8_t*>(at);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline int16_t LoadI16(const void* at) { return static_cast<int16_t>(LoadU16(at)); }
inline uint32_t LoadU32(const void* at) {
    const auto* p = static_cast<const uint8_t*>(at);
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t LoadI32(const void* at) { return static_cast<int32_t>(LoadU32(at)); }
inline uint64_t LoadU64(const void* at) {
    const auto* p = static_cast<const uint8_t*>(at);
    return static_cast<uint64_t>(LoadU32(p)) | (static_cast<uint64_t>(LoadU32(p + 4)) << 32);
}
inline int64_t LoadI64(const void* at) { return static_cast<int64_t>(LoadU64(at)); }
inline float LoadF32(const void* at) { return std::bit_cast<float>(LoadU32(at)); }
inline double LoadF64(const void* at) { return std::bit_cast<double>(LoadU64(at)); }

inline void StoreU16(void* at, uint16_t v) {
    auto* p = static_cast<uint8_t*>(at);
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void StoreI16(void* at, int16_t v) { StoreU16(at, static_cast<uint16_t>(v)); }
inline void StoreU32(void* at, uint32_t v) {
    auto* p = static_cast<uint8_t*>(at);
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}
inline void StoreI32(void* at, int32_t v) { StoreU32(at, static_cast<uint32_t>(v)); }
inline void StoreU64(void* at, uint64_t v) {
    auto* p = static_cast<uint8_t*>(at);
    StoreU32(p, static_cast<uint32_t>(v));
    StoreU32(p + 4, static_cast<uint32_t>(v >> 32));
}
inline void StoreI64(void* at, int64_t v) { StoreU64(at, static_cast<uint64_t>(v)); }
inline void StoreF32(void* at, float v) { StoreU32(at, std::bit_cast<uint32_t>(v)); }
inline void StoreF64(void* at, double v) { StoreU64(at, std::bit_cast<uint64_t>(v)); }

}  // namespace ll
