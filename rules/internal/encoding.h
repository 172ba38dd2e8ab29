// The fixed byte sequences shared by the generator and the decoder. The
// prologue's two base addresses are 0: the executor gives each routine the
// current bases itself.
#pragma once

#include <cstdint>

namespace ll::rules {

inline constexpr uint8_t kPrologue[] = {0xC8, 0, 0, 0, 0x56, 0x57, 0x8B, 0x35, 0, 0, 0, 0, 0x8B, 0x3D, 0, 0, 0, 0};
inline constexpr uint8_t kEpilogue[] = {0x5F, 0x5E, 0xC9, 0xC3};

}  // namespace ll::rules
