// Whole transaction records from an open file, read a run of records at a
// time from the file's position on; a trailing fragment shorter than a
// record is not one. The reader never moves the handle except by reading.
#pragma once

#include "portfolio/core/transaction.h"

#include <cstdint>
#include <memory>

namespace ll {

class RecordReader {
public:
    explicit RecordReader(int handle);
    // 1 and the next record, or 0 at the end or after a read error.
    int Next(Transaction& record);
    bool failed() const { return failed_; }
    // The file offset of the record Next gave last.
    int32_t offset() const { return offset_; }

private:
    static constexpr int kRunRecords = 64;
    bool Fill();

    int handle_;
    int32_t filePosition_;  // of buffer_[0]
    int32_t offset_ = -1;
    int used_ = 0, held_ = 0;  // bytes taken from and held in the buffer
    bool failed_ = false, ended_ = false;
    std::unique_ptr<uint8_t[]> buffer_;
};

}  // namespace ll
