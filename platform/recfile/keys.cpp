// The key codec: the reader of keys.h, which never reads past its limit and
// takes any bytes, and the writer used by MakeKey and the record indexes.
#include "platform/recfile/keys.h"

#include "platform/recfile/internal/keywriter.h"

namespace {

// Reads one component at key[at], filling part when given; the offset after
// it, 0 at the end mark, or -1 when the bytes are not a component.
int ReadPart(const unsigned char* key, int at, int limit, KeyPart* part) {
    switch (key[at]) {
    case KEY_END:
        return 0;
    case KEY_CHAR:
        if (at + 2 > limit) return -1;
        if (part) *part = KeyPart{'c', key[at + 1], 0, nullptr};
        return at + 2;
    case KEY_SHORT:
        if (at + 3 > limit) return -1;
        if (part) *part = KeyPart{'i', 0, KeyShort(key + at + 1), nullptr};
        return at + 3;
    case KEY_TEXT:
        for (int i = at + 1; i < limit; ++i) {
            if (key[i] != 0) continue;
            if (part) *part = KeyPart{'s', 0, 0, reinterpret_cast<const char*>(key + at + 1)};
            return i + 1;
        }
        return -1;
    default:
        return -1;
    }
}

}  // namespace

int KeyParts(const void* key, int limit, KeyPart* parts, int maxParts) {
    if (!key) return -1;
    const auto* bytes = static_cast<const unsigned char*>(key);
    int at = 0;
    for (int count = 0;; ++count) {
        if (at >= limit) return -1;
        KeyPart* part = parts && count < maxParts ? parts + count : nullptr;
        int after = ReadPart(bytes, at, limit, part);
        if (after == 0) return count;
        if (after < 0 || (parts && count >= maxParts)) return -1;
        at = after;
    }
}

int KeyLength(const void* key, int limit) {
    if (!key) return -1;
    const auto* bytes = static_cast<const unsigned char*>(key);
    for (int at = 0; at < limit;) {
        int after = ReadPart(bytes, at, limit, nullptr);
        if (after == 0) return at + 1;
        if (after < 0) return -1;
        at = after;
    }
    return -1;
}

int16_t KeyShort(const void* valueBytes) {
    const auto* b = static_cast<const unsigned char*>(valueBytes);
    return static_cast<int16_t>(((b[0] << 8) | b[1]) ^ 0x8000);
}

namespace ll::recfile {

bool KeyWriter::room(std::size_t bytes) const {
    // The end mark must still fit after this component.
    return !failed_ && static_cast<std::size_t>(length_) + bytes + 1 <= static_cast<std::size_t>(capacity_);
}

void KeyWriter::byte(unsigned char value) {
    if (!room(2)) {
        failed_ = true;
        return;
    }
    put(KEY_CHAR);
    put(value);
}

void KeyWriter::text(const char* characters, std::size_t count) {
    if (!room(count + 2)) {
        failed_ = true;
        return;
    }
    put(KEY_TEXT);
    std::memcpy(out_ + length_, characters, count);
    length_ += static_cast<int>(count);
    put(0);
}

void KeyWriter::number(int16_t value) {
    if (!room(3)) {
        failed_ = true;
        return;
    }
    auto stored = static_cast<uint16_t>(static_cast<uint16_t>(value) ^ 0x8000u);
    put(KEY_SHORT);
    put(static_cast<unsigned char>(stored >> 8));
    put(static_cast<unsigned char>(stored & 0xFF));
}

int KeyWriter::finish() {
    if (failed_ || length_ + 1 > capacity_) return -1;
    put(KEY_END);
    return length_;
}

}  // namespace ll::recfile
