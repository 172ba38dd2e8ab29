// Whole 512-byte blocks of a data file by block number, through the suite
// file services. A read that ends early leaves the rest of the buffer zero,
// so callers never see bytes of an earlier read.
#pragma once

#include "market/api.h"

#include <cstdint>
#include <memory>

namespace ll {

// Reads count blocks from block on; the bytes read (0 at the end of the
// file), or negative on a failed read. The rest of the buffer is zeroed.
MOSKET32_API int ReadFileBlocks(int handle, int32_t block, uint8_t* buffer, int count);

// Writes count blocks from block on; true when every byte was written.
MOSKET32_API bool WriteFileBlocks(int handle, int32_t block, const uint8_t* buffer, int count);

// The record blocks of the last read, kept so that pages read in order cost
// one file call per window rather than one per page, and a window is never
// read twice for pages that straddle its end. Whoever writes record blocks of
// the file changes the window's copy as well, or invalidates it.
class MOSKET32_API BlockWindow {
public:
    static constexpr int kBlocks = 64;

    // The blocks from `block` on that the window holds (read into it from
    // `block` when it does not hold that one: `ahead` blocks, at least 1 and
    // at most kBlocks, so a caller that knows where its data ends reads no
    // further), zeros past the end of the file; `available` gets their count.
    // Null when the read failed.
    const uint8_t* Blocks(int handle, int32_t block, int ahead, int& available);
    // The window's copy of count blocks from `block` on, for a writer to
    // change as it changes the file; null unless the window holds them all.
    uint8_t* Holding(int handle, int32_t block, int count);
    // Takes the bytes of count blocks from `block` on, as written to the file,
    // into whichever of them the window holds.
    void Update(int handle, int32_t block, const uint8_t* bytes, int count);
    void Invalidate() { count_ = 0; }

private:
    std::unique_ptr<uint8_t[]> buffer_;
    int handle_ = -1;
    int32_t first_ = 0;
    int count_ = 0;
};

}  // namespace ll
