// A custom indicator definition's bytes in "rwkind.def": 424 (version 1,
// without the data class) or 428, little-endian, texts fixed-width.
#pragma once

#include "indicators/custind.h"

#include <cstdint>

namespace ll {

// The definitions file, in the suite home.
inline constexpr const char* kCustIndFileName = ".\\rwkind.def";

// Texts are cut and terminated at their widths; a 424-byte record gives data class 0.
void DecodeCustIndDesc(const uint8_t* bytes, int size, CustIndDesc& desc);
void EncodeCustIndDesc(const CustIndDesc& desc, uint8_t* bytes);  // 428 bytes

}  // namespace ll
