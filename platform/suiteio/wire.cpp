// Encoding and checking of broadcast datagrams, field by field.
#include "platform/suiteio/internal/wire.h"

#include "platform/base/le.h"

#include <cstring>

namespace ll::suiteio {
namespace {

constexpr unsigned char kMagic[4] = {'T', 'O', 'V', 'M'};
constexpr uint16_t kVersion = 1;

}  // namespace

std::size_t encodeMessage(int32_t kind, const char* text, unsigned char (&out)[kWireMaxSize]) {
    // A null text gives length 0, so only the header is sent. A longer text is cut at kWireTextMax
    // bytes, and its NUL is never copied.
    std::size_t length = text ? strnlen(text, kWireTextMax) : 0;
    std::memcpy(out, kMagic, sizeof kMagic);
    ll::StoreU16(out + 4, kVersion);
    ll::StoreU16(out + 6, static_cast<uint16_t>(length));
    ll::StoreU32(out + 8, static_cast<uint32_t>(kind));
    if (length) std::memcpy(out + kWireHeaderSize, text, length);
    return kWireHeaderSize + length;
}

bool decodeMessage(const unsigned char* data, std::size_t size, WireMessage& message) {
    if (size < kWireHeaderSize || std::memcmp(data, kMagic, sizeof kMagic) != 0 || ll::LoadU16(data + 4) != kVersion)
        return false;
    std::size_t length = ll::LoadU16(data + 6);
    // The size must match exactly, so both a shortened datagram and one with trailing bytes are
    // refused. This also bounds the memchr and memcpy below.
    if (length > kWireTextMax || size != kWireHeaderSize + length) return false;
    // A NUL inside the text would make message.length disagree with the C string in message.text.
    if (std::memchr(data + kWireHeaderSize, 0, length)) return false;
    // Nothing is stored before every check has passed, so a refused datagram leaves message
    // untouched.
    message.kind = static_cast<int32_t>(ll::LoadU32(data + 8));
    message.length = length;
    std::memcpy(message.text, data + kWireHeaderSize, length);
    message.text[length] = 0;
    return true;
}

}  // namespace ll::suiteio
