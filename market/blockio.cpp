// Block-addressed reads and writes over the suite file services.
#include "market/internal/blockio.h"

#include "market/tickerfile.h"
#include "platform/suiteio/files.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace ll {

// Moves whole blocks between a file and memory, and keeps one run of them in a BlockWindow. Blocks
// serves a request from the held run or refills it through ReadFileBlocks; Holding only looks, and
// Update changes the held copy, not the file. A pointer into the window is good only until the
// next refill.
int ReadFileBlocks(int handle, int32_t block, uint8_t* buffer, int count) {
    const int bytes = count * ll::kFileBlock;
    const int done = TOV_ReadAt(handle, block * ll::kFileBlock, buffer, bytes);
    const int kept = done < 0 ? 0 : done;
    std::memset(buffer + kept, 0, static_cast<size_t>(bytes - kept));
    return done;
}

bool WriteFileBlocks(int handle, int32_t block, const uint8_t* buffer, int count) {
    const int bytes = count * ll::kFileBlock;
    return TOV_WriteAt(handle, block * ll::kFileBlock, buffer, bytes) == bytes;
}

const uint8_t* BlockWindow::Blocks(int handle, int32_t block, int ahead, int& available) {
    if (handle != handle_ || block < first_ || block >= first_ + count_) {
        if (!buffer_) buffer_.reset(new (std::nothrow) uint8_t[kBlocks * ll::kFileBlock]);
        // Emptied before the read overwrites the buffer, so a failed read leaves no block that a
        // later call could take as held.
        count_ = 0;
        if (!buffer_) return nullptr;
        const int count = std::clamp(ahead, 1, kBlocks);
        if (ReadFileBlocks(handle, block, buffer_.get(), count) < 0) return nullptr;
        handle_ = handle;
        first_ = block;
        count_ = count;
    }
    // On a hit this can be less than ahead: with blocks 10 to 17 held, asking for 16 gives 2.
    available = first_ + count_ - block;
    return buffer_.get() + (block - first_) * ll::kFileBlock;
}

uint8_t* BlockWindow::Holding(int handle, int32_t block, int count) {
    const bool held = handle == handle_ && block >= first_ && block + count <= first_ + count_;
    return held ? buffer_.get() + (block - first_) * ll::kFileBlock : nullptr;
}

void BlockWindow::Update(int handle, int32_t block, const uint8_t* bytes, int count) {
    if (handle != handle_) return;
    // Only the overlap is copied: with 10 to 17 held, an update of 16 to 19 changes 16 and 17.
    const int32_t from = std::max(block, first_), to = std::min(block + count, first_ + count_);
    if (from < to)
        std::memcpy(buffer_.get() + (from - first_) * ll::kFileBlock, bytes + (from - block) * ll::kFileBlock,
                    static_cast<size_t>(to - from) * ll::kFileBlock);
}

}  // namespace ll
