// Finding one named section of an ELF64 little-endian file through a reader
// of byte ranges, so a file on disk is read only where needed. Every offset
// and length from the file is checked against its size before it is used.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace ll::version {

struct ByteSource {
    std::uint64_t size = 0;
    // Fills out from the offset; called only for ranges inside size.
    std::function<bool(std::uint64_t offset, std::span<std::uint8_t> out)> read;
};

// The first maxBytes (at most) of the first section of that name, or nothing
// when the file is not ELF64 little-endian, has no such section with contents
// in the file, or any header is out of bounds. Extended section numbering is
// not followed.
std::optional<std::vector<std::uint8_t>> ReadElfSection(const ByteSource& source, std::string_view name,
                                                        std::size_t maxBytes);

}  // namespace ll::version
