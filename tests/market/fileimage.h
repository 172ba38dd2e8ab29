// Data files made byte by byte for the ticker file tests: an image of
// header, split and record blocks, and a ".dta" header.
#pragma once

#include "market/calendar.h"
#include "market/tickerfile.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace lltest {

// A data file made by hand: header block, split block, then records.
struct FileImage {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(2 * kFileBlock, 0);

    uint8_t* block(int n) {
        if (bytes.size() < static_cast<size_t>((n + 1) * kFileBlock)) bytes.resize((n + 1) * kFileBlock, 0);
        return bytes.data() + n * kFileBlock;
    }
    // Record `index` of a file with records of `size` bytes.
    uint8_t* record(int index, int size) {
        const int perBlock = RecordsPerBlock(size);
        return block(index / perBlock + kFirstRecordBlock) + (index % perBlock) * size;
    }
    std::string str() const { return std::string(bytes.begin(), bytes.end()); }
};

// A ".dta" header with the given store type and business-day dates.
inline void PutTestHeader(FileImage& image, char classLetter, char store, short first, short last) {
    TickerHeaderFields h{};
    h.classLetter = classLetter;
    h.storeType = h.displayType = store;
    std::strcpy(h.market, "NY");
    h.options = 'N';
    h.status = 'A';
    h.firstDate = cfbday(first);
    h.lastDate = cfbday(last);
    h.interdayDate = cfbday(static_cast<short>(last - 1));
    PutDtaHeader(image.block(0), h);
}

}  // namespace lltest
