// Feeds arbitrary bytes to the version block reader as a whole file: it must
// return a block or nothing, never read outside the bytes.
#include "platform/version/versionblock.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    ll::version::FindVersionBlock(bytes);
    ll::version::DecodeVersionBlock(bytes);
    return 0;
}
