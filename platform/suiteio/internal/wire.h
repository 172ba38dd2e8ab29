// Inside the broadcast: one datagram per message. Layout, little-endian:
//   0  4 bytes  magic "TOVM"
//   4  uint16   version (1)
//   6  uint16   text length n (0..127)
//   8  int32    kind
//  12  n bytes  text, no NUL
// A datagram is well formed only when its size is exactly 12 + n and the text
// holds no NUL.
#pragma once

#include "platform/suiteio/api.h"

#include <cstddef>
#include <cstdint>

namespace ll::suiteio {

inline constexpr std::size_t kWireHeaderSize = 12;
inline constexpr std::size_t kWireTextMax = 127;
inline constexpr std::size_t kWireMaxSize = kWireHeaderSize + kWireTextMax;

struct WireMessage {
    int32_t kind = 0;
    std::size_t length = 0;
    char text[kWireTextMax + 1] = {};  // NUL-terminated
};

// Encodes kind and text (null for none; cut to 127 characters) into out;
// returns the datagram's size.
DRUMEL32_API std::size_t encodeMessage(int32_t kind, const char* text, unsigned char (&out)[kWireMaxSize]);

// Decodes a received datagram; false when it is not well formed.
DRUMEL32_API bool decodeMessage(const unsigned char* data, std::size_t size, WireMessage& message);

}  // namespace ll::suiteio
