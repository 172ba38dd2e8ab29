/*
 * Turns text handles into pointers and back, checking each handle against the data area or the
 * process-wide table of owned texts before it yields a pointer.
 */
#include "rules/internal/texts.h"

#include <cstring>
#include <vector>

namespace ll::rules {
namespace {

constexpr std::size_t kMostOwned = 256;

std::vector<const char*>& Owned() {
    static std::vector<const char*> owned;
    return owned;
}

}  // namespace

const char* TextOf(const Machine& machine, uint32_t handle) {
    const uint32_t at = handle & ~kHandleTag;
    if ((handle & kHandleTag) == kOwnedText) return at < Owned().size() ? Owned()[at] : nullptr;
    if ((handle & kHandleTag) != kDataHandle || !machine.data) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(machine.dataSlots) * 4;
    const char* area = reinterpret_cast<const char*>(machine.data);
    // The terminator must also lie inside the area, so a reader cannot run past its end: with 10
    // slots, offset 40 is refused.
    if (at >= bytes || !std::memchr(area + at, 0, bytes - at)) return nullptr;
    return area + at;
}

uint32_t OwnedTextHandle(const char* text) {
    if (!text) return 0;
    std::vector<const char*>& owned = Owned();
    // Pointers are compared, not contents, so asking again for the same pointer does not grow the
    // table.
    for (std::size_t i = 0; i < owned.size(); ++i)
        if (owned[i] == text) return kOwnedText | static_cast<uint32_t>(i);
    if (owned.size() == kMostOwned) owned.clear();
    owned.push_back(text);
    return kOwnedText | static_cast<uint32_t>(owned.size() - 1);
}

void ForgetOwnedTexts() { Owned().clear(); }

}  // namespace ll::rules
