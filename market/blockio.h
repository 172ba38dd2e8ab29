// Whole 512-byte blocks of a data file by block number, through the suite
// file services. A read that ends early leaves the rest of the buffer zero,
// so callers never see bytes of an earlier read.
#pragma once

#include <cstdint>

// Reads count blocks from block on; the bytes read (0 at the end of the
// file), or -1 on a failed seek or read. The rest of the buffer is zeroed.
int ReadFileBlocks(int handle, int32_t block, uint8_t* buffer, int count);

// Writes count blocks from block on; true when every byte was written.
bool WriteFileBlocks(int handle, int32_t block, const uint8_t* buffer, int count);
