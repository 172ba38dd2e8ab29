// Block-addressed reads and writes over the suite file services.
#include "market/blockio.h"

#include "market/tickerfile.h"
#include "platform/suiteio/files.h"

#include <cstring>
#include <new>

int ReadFileBlocks(int handle, int32_t block, uint8_t* buffer, int count) {
    const int bytes = count * kFileBlock;
    int done = 0;
    if (TOV_Seek(handle, block * kFileBlock, TOV_SEEK_SET) < 0) {
        std::memset(buffer, 0, static_cast<size_t>(bytes));
        return -1;
    }
    while (done < bytes) {
        const int n = TOV_Read(handle, buffer + done, bytes - done);
        if (n < 0) {
            std::memset(buffer, 0, static_cast<size_t>(bytes));
            return -1;
        }
        if (n == 0) break;
        done += n;
    }
    std::memset(buffer + done, 0, static_cast<size_t>(bytes - done));
    return done;
}

bool WriteFileBlocks(int handle, int32_t block, const uint8_t* buffer, int count) {
    const int bytes = count * kFileBlock;
    if (TOV_Seek(handle, block * kFileBlock, TOV_SEEK_SET) < 0) return false;
    return TOV_Write(handle, buffer, bytes) == bytes;
}

const uint8_t* BlockWindow::Blocks(int handle, int32_t block, int& available) {
    if (handle != handle_ || block < first_ || block >= first_ + count_) {
        if (!buffer_) buffer_.reset(new (std::nothrow) uint8_t[kBlocks * kFileBlock]);
        count_ = 0;
        if (!buffer_) return nullptr;
        if (ReadFileBlocks(handle, block, buffer_.get(), kBlocks) < 0) return nullptr;
        handle_ = handle;
        first_ = block;
        count_ = kBlocks;
    }
    available = first_ + count_ - block;
    return buffer_.get() + (block - first_) * kFileBlock;
}
