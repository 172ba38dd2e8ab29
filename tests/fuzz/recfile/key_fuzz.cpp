// Feeds the key codec arbitrary bytes. Keys reach the library from files and
// from callers that decode them, so the reader must stay within its limit on
// any input; a key it accepts must write back to the same bytes, and two
// accepted keys must order as bytes exactly as their components order.
#include "platform/recfile/internal/keywriter.h"
#include "platform/recfile/keys.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxParts = 4 * NDX_MAXKEY;  // more than the 2-byte parts the input can hold

int Sign(int v) { return (v > 0) - (v < 0); }

int Rank(char format) { return format == 'c' ? 0 : format == 's' ? 1 : 2; }

// The suite's order of keys, component by component.
int CompareParts(const KeyPart* a, int na, const KeyPart* b, int nb) {
    for (int i = 0; i < na && i < nb; ++i) {
        if (a[i].format != b[i].format) return Sign(Rank(a[i].format) - Rank(b[i].format));
        int c = 0;
        if (a[i].format == 'c') c = a[i].byte - b[i].byte;
        if (a[i].format == 'i') c = a[i].number - b[i].number;
        if (a[i].format == 's') c = std::strcmp(a[i].text, b[i].text);
        if (c) return Sign(c);
    }
    return Sign(na - nb);
}

// Bytes order, a shorter key first, without the end marks.
int CompareBytes(const uint8_t* a, int la, const uint8_t* b, int lb) {
    int c = std::memcmp(a, b, static_cast<std::size_t>(std::min(la, lb) - 1));
    return c ? Sign(c) : Sign(la - lb);
}

// Writes the parts back; aborts unless the bytes come out the same.
void CheckRoundTrip(const uint8_t* key, int length, const KeyPart* parts, int count) {
    std::vector<char> out(static_cast<std::size_t>(length));
    ll::recfile::KeyWriter writer(out.data(), length);
    for (int i = 0; i < count; ++i) {
        if (parts[i].format == 'c') writer.byte(parts[i].byte);
        if (parts[i].format == 'i') writer.number(parts[i].number);
        if (parts[i].format == 's') writer.text(parts[i].text, std::strlen(parts[i].text));
    }
    if (writer.finish() != length || std::memcmp(out.data(), key, static_cast<std::size_t>(length)) != 0) std::abort();
}

// The key at data, checked; its length, or -1 when it is not a key.
int Check(const uint8_t* data, int size, KeyPart* parts, int& count) {
    int length = KeyLength(data, size);
    count = KeyParts(data, size, parts, kMaxParts);
    if ((length < 0) != (count < 0)) std::abort();  // the two readers agree
    if (length > 0) CheckRoundTrip(data, length, parts, count);
    return length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte splits the rest into two candidate keys.
    int total = static_cast<int>(std::min<std::size_t>(size - 1, 4 * NDX_MAXKEY));
    int split = std::min(static_cast<int>(data[0]) * total / 255, total);
    // Copies, so a read past either key's end is a read past a heap block.
    std::vector<uint8_t> first(data + 1, data + 1 + split), second(data + 1 + split, data + 1 + total);
    static KeyPart a[kMaxParts], b[kMaxParts];
    int na = 0, nb = 0;
    int la = Check(first.data(), split, a, na);
    int lb = Check(second.data(), total - split, b, nb);
    if (la > 0 && lb > 0 && CompareBytes(first.data(), la, second.data(), lb) != CompareParts(a, na, b, nb))
        std::abort();
    return 0;
}
