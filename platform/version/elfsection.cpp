// ELF64 section lookup: header, section header table, section-name table,
// then the named section, each range checked before it is read.
#include "platform/version/internal/elfsection.h"

#include "platform/base/le.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ll::version {

namespace {

constexpr std::size_t kElfHeaderSize = 64;
constexpr std::size_t kSectionHeaderSize = 64;
constexpr std::uint32_t kNoBits = 8;              // SHT_NOBITS: a section with no bytes in the file
constexpr std::uint32_t kExtendedIndex = 0xFFFF;  // SHN_XINDEX

// Comparing length with what remains after offset avoids offset + length, which could wrap for
// values taken from a file. With size 100 and offset 90, length 10 passes and 11 fails.
bool inside(const ByteSource& source, std::uint64_t offset, std::uint64_t length) {
    return offset <= source.size && length <= source.size - offset;
}

// Reads go through here, which keeps the ByteSource promise that read is called only for ranges
// inside size.
bool readAt(const ByteSource& source, std::uint64_t offset, std::span<std::uint8_t> out) {
    return inside(source, offset, out.size()) && source.read(offset, out);
}

struct Section {
    std::uint32_t name = 0, type = 0;
    std::uint64_t offset = 0, size = 0;
};

std::optional<Section> sectionHeader(const ByteSource& source, std::uint64_t tableOffset, std::uint64_t entrySize,
                                     std::uint32_t index) {
    std::array<std::uint8_t, kSectionHeaderSize> h;
    // An entry may be larger than 64 bytes: entrySize sets the stride, and only the first 64 bytes
    // of each entry are read.
    if (!readAt(source, tableOffset + index * entrySize, h)) return {};
    Section s{ll::LoadU32(&h[0]), ll::LoadU32(&h[4]), ll::LoadU64(&h[24]), ll::LoadU64(&h[32])};
    // Size 0 stands for "no usable contents" while the header itself still counts. A names table
    // marked this way matches no name, and a wanted section marked this way ends the lookup with
    // nothing.
    if (s.type == kNoBits || !inside(source, s.offset, s.size)) s.size = 0;
    return s;
}

bool hasName(const ByteSource& source, const Section& names, std::uint32_t nameOffset, std::string_view name) {
    // The name matches when the table holds its bytes and a NUL right after.
    if (nameOffset >= names.size || names.size - nameOffset < name.size() + 1) return false;
    std::vector<std::uint8_t> bytes(name.size() + 1);
    if (!readAt(source, names.offset + nameOffset, bytes)) return false;
    return bytes.back() == 0 && std::equal(name.begin(), name.end(), bytes.begin(),
                                           [](char a, std::uint8_t b) { return std::uint8_t(a) == b; });
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadElfSection(const ByteSource& source, std::string_view name,
                                                        std::size_t maxBytes) {
    std::array<std::uint8_t, kElfHeaderSize> h;
    if (!readAt(source, 0, h)) return {};
    static constexpr std::uint8_t ident[] = {0x7F, 'E', 'L', 'F', 2 /* 64-bit */, 1 /* little-endian */};
    if (std::memcmp(h.data(), ident, sizeof ident) != 0) return {};

    // These are e_shoff, e_shentsize, e_shnum and e_shstrndx of the ELF64 header.
    std::uint64_t tableOffset = ll::LoadU64(&h[40]);
    std::uint64_t entrySize = ll::LoadU16(&h[58]);
    std::uint32_t count = ll::LoadU16(&h[60]);
    std::uint32_t namesIndex = ll::LoadU16(&h[62]);
    // Both factors of entrySize * count come from 16-bit fields, so the 64-bit product cannot
    // overflow. Once the whole table is known to be inside the file, the entry offsets computed in
    // sectionHeader cannot wrap either.
    if (entrySize < kSectionHeaderSize || count == 0 || namesIndex >= count || namesIndex == kExtendedIndex ||
        !inside(source, tableOffset, entrySize * count))
        return {};

    std::optional<Section> names = sectionHeader(source, tableOffset, entrySize, namesIndex);
    if (!names) return {};
    for (std::uint32_t i = 0; i < count; ++i) {
        std::optional<Section> s = sectionHeader(source, tableOffset, entrySize, i);
        if (!s || !hasName(source, *names, s->name, name)) continue;
        // The first section of that name decides: if it is empty, a later one with the same name
        // is not tried.
        if (s->size == 0) return {};
        // The minimum is taken in 64 bits before allocating, so a huge section costs at most
        // maxBytes of memory.
        std::vector<std::uint8_t> bytes(std::min<std::uint64_t>(s->size, maxBytes));
        if (!readAt(source, s->offset, bytes)) return {};
        return bytes;
    }
    return {};
}

}  // namespace ll::version
