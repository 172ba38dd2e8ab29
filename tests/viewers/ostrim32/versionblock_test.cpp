// The version block reader: a block round-trips through its bytes, and a
// truncated or corrupt ELF file, or a bad block inside a good one, gives
// nothing rather than a crash or an overrun.
#include "platform/version/versionblock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace ll::version;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low width bytes of v at offset at, lowest byte first, as a little-endian ELF file
// stores them: put(b, 58, 64, 2) writes 0x40 then 0x00. It overwrites and does not grow b, so at +
// width must lie within it.
void put(Bytes& b, std::size_t at, std::uint64_t v, int width) {
    for (int i = 0; i < width; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
}

// A minimal ELF64 little-endian file: header, the section's bytes, the
// section-name table, then three section headers (null, .tovversion, .shstrtab).
struct Elf {
    // The built file, with the offset of its section header table kept beside it. That offset
    // depends on the block's size, so tests that patch a header ask header(i) for the place
    // instead of using a fixed number.
    Bytes bytes;
    std::size_t sectionHeaders = 0;
    std::size_t header(int i) const { return sectionHeaders + 64 * i; }
};

Elf makeElf(const Bytes& section) {
    // The length is passed because the text holds NUL bytes and would otherwise end at the first.
    // Name 1 starts at offset 1 and takes 11 characters and a NUL, name 2 starts at 13 and takes 9
    // and a NUL, 23 bytes in all. The headers below refer to these offsets.
    const std::string names = std::string("\0.tovversion\0.shstrtab\0", 23);
    Elf elf;
    Bytes& b = elf.bytes;
    b.assign(64, 0);
    // After the four magic bytes come the class (2, 64-bit), the byte order (1, little-endian) and
    // the format version (1). The corrupt cases patch the class at offset 4 and the byte order at
    // offset 5.
    const std::uint8_t ident[] = {0x7F, 'E', 'L', 'F', 2, 1, 1};
    std::memcpy(b.data(), ident, sizeof ident);
    // The section starts right after the 64-byte header, so byte n of the block is byte 64 + n of
    // the file. The corrupt cases rely on this.
    std::size_t sectionAt = b.size();
    b.insert(b.end(), section.begin(), section.end());
    std::size_t namesAt = b.size();
    b.insert(b.end(), names.begin(), names.end());
    // The section headers come last, so cutting even one byte off the file leaves the table
    // incomplete. The truncation test needs this order.
    elf.sectionHeaders = b.size();
    // Header 0 stays all zero, as ELF requires of the null section; the other two are filled in
    // below.
    b.resize(b.size() + 3 * 64, 0);
    put(b, 40, elf.sectionHeaders, 8);  // e_shoff
    put(b, 58, 64, 2);                  // e_shentsize
    put(b, 60, 3, 2);                   // e_shnum
    put(b, 62, 2, 2);                   // e_shstrndx
    put(b, elf.header(1) + 0, 1, 4);    // ".tovversion"
    put(b, elf.header(1) + 4, 1, 4);    // SHT_PROGBITS
    // Offsets 24 and 32 within a section header hold where the section's bytes start and how many
    // there are.
    put(b, elf.header(1) + 24, sectionAt, 8);
    put(b, elf.header(1) + 32, section.size(), 8);
    put(b, elf.header(2) + 0, 13, 4);  // ".shstrtab"
    put(b, elf.header(2) + 4, 3, 4);   // SHT_STRTAB
    put(b, elf.header(2) + 24, namesAt, 8);
    put(b, elf.header(2) + 32, names.size(), 8);
    return elf;
}

constexpr VersionFixed kFixed{0x00040000, 0x07CD0207, 0x00010002, 0x00030004, 0x3F, 0x03};
constexpr VersionString kTexts[] = {{kFileDescription, "Quotes"}, {kComments, "c"}};

Bytes goodBlock() { return EncodeVersionBlock(kFixed, kTexts); }

TEST(VersionBlock, BytesAreLaidOutFieldByField) {
    // The total of 43 is a 12-byte start (magic, layout, text count, total length), 24 bytes of
    // fixed fields, then the text: a 2-byte length and "K", a 2-byte length and "vw", which is 36
    // + 3 + 4.
    constexpr VersionString one[] = {{"K", "vw"}};
    Bytes expected = {'T', 'O', 'V', 'V', 1, 0, 1,    0, 43, 0, 0, 0, 0, 0, 4, 0, 0x07, 0x02, 0xCD, 0x07, 2,  0,
                      1,   0,   4,   0,   3, 0, 0x3F, 0, 0,  0, 3, 0, 0, 0, 1, 0, 'K',  2,    0,    'v',  'w'};
    EXPECT_EQ(EncodeVersionBlock(kFixed, one), expected);
    std::optional<VersionBlock> block = DecodeVersionBlock(expected);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->fixed.fileVersionLS, 0x07CD0207u);
    EXPECT_EQ(block->fixed.flags, 3u);
    ASSERT_NE(block->Find("K"), nullptr);
    EXPECT_EQ(*block->Find("K"), "vw");
    // Keys are matched with their case, so "k" does not find "K".
    EXPECT_EQ(block->Find("k"), nullptr);
}

TEST(VersionBlock, FoundInItsElfSection) {
    std::optional<VersionBlock> block = FindVersionBlock(makeElf(goodBlock()).bytes);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->fixed.productVersionMS, 0x00010002u);
    EXPECT_EQ(*block->Find(kFileDescription), "Quotes");
    EXPECT_EQ(*block->Find(kComments), "c");
}

TEST(VersionBlock, EveryTruncationOfTheFileGivesNothing) {
    Bytes whole = makeElf(goodBlock()).bytes;
    // The span is a prefix of the complete buffer, so a reader that looked past n could still find
    // the missing bytes and return the block, which would fail here.
    for (std::size_t n = 0; n < whole.size(); ++n)
        EXPECT_FALSE(FindVersionBlock(std::span(whole.data(), n))) << n << " bytes";
}

TEST(VersionBlock, CorruptFilesGiveNothing) {
    struct Case {
        const char* what;
        // A function rather than a number, since some offsets depend on where the section headers
        // of the built file start.
        std::size_t (*at)(const Elf&);
        std::uint64_t value;
        int width;
    };
    // The two huge offsets are chosen to wrap: ~0ull - 10 plus a table of 192 bytes comes to 181,
    // inside the file, so a check that adds first would accept it. A name at offset 20 has 3 bytes
    // left of the table's 23, fewer than the wanted name. Type 8 marks a section that occupies no
    // file space.
    const Case cases[] = {
        {"not ELF", [](const Elf&) -> std::size_t { return 1; }, 'X', 1},
        {"32-bit class", [](const Elf&) -> std::size_t { return 4; }, 1, 1},
        {"big-endian", [](const Elf&) -> std::size_t { return 5; }, 2, 1},
        {"section table past the end", [](const Elf&) -> std::size_t { return 40; }, ~0ull - 10, 8},
        {"too many sections", [](const Elf&) -> std::size_t { return 60; }, 0xFFFF, 2},
        {"small section entries", [](const Elf&) -> std::size_t { return 58; }, 40, 2},
        {"name table index out of range", [](const Elf&) -> std::size_t { return 62; }, 3, 2},
        {"name past the name table", [](const Elf& e) { return e.header(1); }, 1000, 4},
        {"name cut by the table's end", [](const Elf& e) { return e.header(1); }, 20, 4},
        {"section past the end", [](const Elf& e) { return e.header(1) + 24; }, ~0ull - 4, 8},
        {"section longer than the file", [](const Elf& e) { return e.header(1) + 32; }, 1u << 20, 8},
        {"section without bytes", [](const Elf& e) { return e.header(1) + 4; }, 8, 4},
        {"block magic", [](const Elf&) -> std::size_t { return 64; }, 'X', 1},
        {"block layout", [](const Elf&) -> std::size_t { return 68; }, 2, 2},
        {"more texts than bytes", [](const Elf&) -> std::size_t { return 70; }, 3, 2},
        {"fewer texts than bytes", [](const Elf&) -> std::size_t { return 70; }, 1, 2},
        {"block longer than its section", [](const Elf&) -> std::size_t { return 72; }, 1000, 4},
        {"block shorter than its header", [](const Elf&) -> std::size_t { return 72; }, 20, 4},
        {"text past the block", [](const Elf&) -> std::size_t { return 64 + 36; }, 0xFFFF, 2},
    };
    Elf good = makeElf(goodBlock());
    // Without this check every case below could pass merely because the undamaged file was not
    // readable either.
    ASSERT_TRUE(FindVersionBlock(good.bytes));
    for (const Case& c : cases) {
        // Each case damages a new copy, so a failure comes from that one field.
        Elf bad = good;
        put(bad.bytes, c.at(bad), c.value, c.width);
        EXPECT_FALSE(FindVersionBlock(bad.bytes)) << c.what;
    }
}

TEST(VersionBlock, MissingFilesAndFilesWithoutABlockGiveNothing) {
    EXPECT_FALSE(ReadVersionBlockFile("/nonexistent/file"));
    EXPECT_FALSE(ReadVersionBlockFile("/proc/self"));  // a directory
    EXPECT_FALSE(ReadProgramVersionBlock());           // test programs carry no block
}

TEST(VersionBlock, LibrariesOfTheBuildCarryTheirs) {
    std::optional<VersionBlock> block = ReadModuleVersionBlock(reinterpret_cast<const void*>(&DecodeVersionBlock));
    ASSERT_TRUE(block);
    EXPECT_EQ(*block->Find(kFileDescription), "Version block reader");
    EXPECT_EQ(*block->Find(kProductName), "Ledgerline");
    // The major number fills the high 16 bits and the minor the low ones: 1 and 2 would give
    // 0x00010002.
    EXPECT_EQ(block->fixed.fileVersionMS, std::uint32_t(LL_VERSION_MAJOR << 16 | LL_VERSION_MINOR));
    EXPECT_EQ(block->fixed.flagsMask, 0x3Fu);
}

}  // namespace
