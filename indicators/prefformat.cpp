// Reading and writing the two preference layouts. Every read is bounded by
// the bytes given, so any file, however short or odd, parses or is refused.
#include "indicators/internal/prefformat.h"

#include "platform/base/fixedtext.h"
#include "platform/base/le.h"

#include <cstring>

namespace ll {

namespace {

constexpr int kNameBytes = 16;
constexpr int kMaxVersion = 200;

// Version and count; -1 when the version is refused or the bytes end first.
int Header(const uint8_t* bytes, size_t size, int& major) {
    if (size < 6) return -1;
    major = LoadI16(bytes);
    if (major * 100 + LoadI16(bytes + 2) > kMaxVersion) return -1;
    return LoadI16(bytes + 4);
}

void PutHeader(std::vector<uint8_t>& bytes, size_t n) {
    StoreI16(bytes.data(), 2);
    StoreI16(bytes.data() + 2, 0);
    StoreI16(bytes.data() + 4, static_cast<int16_t>(n));
}

}  // namespace

bool ParseTkrPrefs(const uint8_t* bytes, size_t size, TkrPrefFile& file) {
    int major = 0;
    const int n = Header(bytes, size, major);
    if (n < 0) return false;
    file.columns = major >= 2 ? 12 : 3;
    const size_t need = 6 + static_cast<size_t>(n) * (kNameBytes + 2 + 2 * file.columns);
    if (size < need) return false;
    file.records.assign(static_cast<size_t>(n), TkrPrefData{});
    const uint8_t* counts = bytes + 6 + kNameBytes * n;
    const uint8_t* values = counts + 2 * n;
    for (int i = 0; i < n; ++i) {
        TkrPrefData& r = file.records[i];
        std::memcpy(r.name, bytes + 6 + kNameBytes * i, kNameBytes);
        r.count = LoadI16(counts + 2 * i);
        for (int v = 0; v < file.columns; ++v) r.values[v] = LoadI16(values + 2 * (v * n + i));
    }
    return true;
}

std::vector<uint8_t> EncodeTkrPrefs(const std::vector<TkrPrefData>& records) {
    const size_t n = records.size();
    std::vector<uint8_t> bytes(6 + n * (kNameBytes + 2 + 2 * 12));
    PutHeader(bytes, n);
    uint8_t* counts = bytes.data() + 6 + kNameBytes * n;
    uint8_t* values = counts + 2 * n;
    for (size_t i = 0; i < n; ++i) {
        std::memcpy(bytes.data() + 6 + kNameBytes * i, records[i].name, kNameBytes);
        StoreI16(counts + 2 * i, records[i].count);
        for (size_t v = 0; v < 12; ++v) StoreI16(values + 2 * (v * n + i), records[i].values[v]);
    }
    return bytes;
}

GlobalPrefFile ParseGlobalPrefs(const uint8_t* bytes, size_t size) {
    GlobalPrefFile file;
    int major = 0;
    const int n = Header(bytes, size, major);
    if (n < 0) return file;
    file.countRead = true;
    if (size < 6 + static_cast<size_t>(n) * (kNameBytes + 5 * 2)) return file;
    file.records.assign(static_cast<size_t>(n), GlobalPrefData{});
    const uint8_t* column = bytes + 6 + kNameBytes * n;
    auto field = [&](int k, int i) { return LoadI16(column + 2 * (k * n + i)); };
    for (int i = 0; i < n; ++i) {
        GlobalPrefData& r = file.records[i];
        std::memcpy(r.name, bytes + 6 + kNameBytes * i, kNameBytes);
        r.selected = field(0, i);
        r.order = field(1, i);
        r.pen1 = field(2, i);
        r.pen2 = field(3, i);
        r.pen3 = field(4, i);
    }
    file.complete = true;
    return file;
}

std::vector<uint8_t> EncodeGlobalPrefs(const std::vector<GlobalPrefData>& records) {
    const size_t n = records.size();
    std::vector<uint8_t> bytes(6 + n * (kNameBytes + 5 * 2));
    PutHeader(bytes, n);
    uint8_t* column = bytes.data() + 6 + kNameBytes * n;
    for (size_t i = 0; i < n; ++i) {
        const GlobalPrefData& r = records[i];
        std::memcpy(bytes.data() + 6 + kNameBytes * i, r.name, kNameBytes);
        const int16_t fields[5] = {r.selected, r.order, r.pen1, r.pen2, r.pen3};
        for (size_t k = 0; k < 5; ++k) StoreI16(column + 2 * (k * n + i), fields[k]);
    }
    return bytes;
}

std::string PrefNameKey(const char (&name)[16]) {
    std::string key(GetField(name, kNameBytes));
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

}  // namespace ll
