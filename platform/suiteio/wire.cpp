// Encoding and checking of broadcast datagrams, field by field.
#include "platform/suiteio/wire.h"

#include <cstring>

namespace suiteio {
namespace {

constexpr unsigned char kMagic[4] = {'T', 'O', 'V', 'M'};
constexpr uint16_t kVersion = 1;

void put16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void put32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t get32(const unsigned char* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

}  // namespace

std::size_t encodeMessage(int32_t kind, const char* text, unsigned char (&out)[kWireMaxSize]) {
    std::size_t length = text ? strnlen(text, kWireTextMax) : 0;
    std::memcpy(out, kMagic, sizeof kMagic);
    put16(out + 4, kVersion);
    put16(out + 6, static_cast<uint16_t>(length));
    put32(out + 8, static_cast<uint32_t>(kind));
    if (length) std::memcpy(out + kWireHeaderSize, text, length);
    return kWireHeaderSize + length;
}

bool decodeMessage(const unsigned char* data, std::size_t size, WireMessage& message) {
    if (size < kWireHeaderSize || std::memcmp(data, kMagic, sizeof kMagic) != 0 || get16(data + 4) != kVersion)
        return false;
    std::size_t length = get16(data + 6);
    if (length > kWireTextMax || size != kWireHeaderSize + length) return false;
    if (std::memchr(data + kWireHeaderSize, 0, length)) return false;
    message.kind = static_cast<int32_t>(get32(data + 8));
    message.length = length;
    std::memcpy(message.text, data + kWireHeaderSize, length);
    message.text[length] = 0;
    return true;
}

}  // namespace suiteio
