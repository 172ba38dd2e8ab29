// The version block every binary of the suite carries: fixed version words and
// flags, then a table of named texts. Its bytes are fixed here, little-endian,
// so a block written by one build reads the same in any other.
//
// Layout (offsets in bytes):
//    0  char[4]  "TOVV"
//    4  uint16   layout number, 1
//    6  uint16   number of texts n
//    8  uint32   length of the whole block, header included
//   12  uint32   file version, most significant word (major << 16 | minor)
//   16  uint32   file version, least significant word (build << 16 | revision)
//   20  uint32   product version, most significant word
//   24  uint32   product version, least significant word
//   28  uint32   flag mask
//   32  uint32   flags (VS_FLAG_*)
//   36  n texts, each: uint16 key length, key bytes, uint16 value length,
//       value bytes (no NULs, no padding); the block ends with the last text.
#pragma once

#include "platform/version/api.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ll::version {

// The ELF section a binary's block lives in.
inline constexpr char kSectionName[] = ".tovversion";
inline constexpr std::array<char, 4> kMagic{'T', 'O', 'V', 'V'};
inline constexpr std::uint16_t kLayout = 1;
inline constexpr std::size_t kHeaderSize = 36;
// Longest key or value a block holds; longer ones are cut.
inline constexpr std::size_t kMaxTextLength = 0xFFFF;

enum : std::uint32_t {
    VS_FLAG_DEBUG = 0x01,
    VS_FLAG_PRERELEASE = 0x02,
    VS_FLAG_PATCHED = 0x04,
    VS_FLAG_PRIVATEBUILD = 0x08,
    VS_FLAG_SPECIALBUILD = 0x20,
};

struct VersionFixed {
    std::uint32_t fileVersionMS = 0, fileVersionLS = 0;
    std::uint32_t productVersionMS = 0, productVersionLS = 0;
    std::uint32_t flagsMask = 0, flags = 0;
};

struct VersionString {
    std::string_view key, value;
};

// Keys the build writes.
inline constexpr char kCompanyName[] = "CompanyName";
inline constexpr char kProductName[] = "ProductName";
inline constexpr char kProductVersion[] = "ProductVersion";
inline constexpr char kFileDescription[] = "FileDescription";
inline constexpr char kFileVersion[] = "FileVersion";
inline constexpr char kLegalCopyright[] = "LegalCopyright";
inline constexpr char kComments[] = "Comments";

namespace detail {
constexpr std::size_t cut(std::string_view s) { return s.size() < kMaxTextLength ? s.size() : kMaxTextLength; }
constexpr std::uint8_t* put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    return p + 2;
}
constexpr std::uint8_t* put32(std::uint8_t* p, std::uint32_t v) { return put16(put16(p, v & 0xFFFF), v >> 16); }
constexpr std::uint8_t* putText(std::uint8_t* p, std::string_view s) {
    p = put16(p, std::uint32_t(cut(s)));
    for (std::size_t i = 0; i < cut(s); ++i) *p++ = std::uint8_t(s[i]);
    return p;
}
}  // namespace detail

// Bytes the block of these texts takes.
constexpr std::size_t VersionBlockSize(std::span<const VersionString> texts) {
    std::size_t size = kHeaderSize;
    for (const VersionString& t : texts) size += 4 + detail::cut(t.key) + detail::cut(t.value);
    return size;
}

// Writes the block into out, which holds VersionBlockSize(texts) bytes. Usable
// at compile time, so the build places finished bytes in the binary.
constexpr void EncodeVersionBlockInto(const VersionFixed& fixed, std::span<const VersionString> texts,
                                      std::uint8_t* out) {
    for (char c : kMagic) *out++ = std::uint8_t(c);
    out = detail::put16(out, kLayout);
    out = detail::put16(out, std::uint32_t(texts.size()));
    out = detail::put32(out, std::uint32_t(VersionBlockSize(texts)));
    for (std::uint32_t v : {fixed.fileVersionMS, fixed.fileVersionLS, fixed.productVersionMS, fixed.productVersionLS,
                            fixed.flagsMask, fixed.flags})
        out = detail::put32(out, v);
    for (const VersionString& t : texts) out = detail::putText(detail::putText(out, t.key), t.value);
}

TOVVERSION_API std::vector<std::uint8_t> EncodeVersionBlock(const VersionFixed& fixed,
                                                            std::span<const VersionString> texts);

// A decoded block.
struct TOVVERSION_API VersionBlock {
    VersionFixed fixed;
    std::vector<std::pair<std::string, std::string>> texts;  // in block order

    // The first text of that key (matched exactly), or null when absent.
    const std::string* Find(std::string_view key) const;
};

// Decodes a block that starts at bytes[0]; bytes past its length are ignored.
// Nothing when the magic, layout or any length is wrong.
TOVVERSION_API std::optional<VersionBlock> DecodeVersionBlock(std::span<const std::uint8_t> bytes);

// The block of an ELF64 little-endian file given whole: the start of its
// ".tovversion" section. Every offset and length is checked against the
// bytes; a file that is not such ELF, lacks the section or holds a bad block
// gives nothing.
TOVVERSION_API std::optional<VersionBlock> FindVersionBlock(std::span<const std::uint8_t> file);

// The same, read from a file on disk (only the parts it needs).
TOVVERSION_API std::optional<VersionBlock> ReadVersionBlockFile(const std::string& path);

// The block of the running program (/proc/self/exe).
TOVVERSION_API std::optional<VersionBlock> ReadProgramVersionBlock();

// The block of the loaded module (program or shared library) that holds the
// address, found with dladdr.
TOVVERSION_API std::optional<VersionBlock> ReadModuleVersionBlock(const void* address);

}  // namespace ll::version
