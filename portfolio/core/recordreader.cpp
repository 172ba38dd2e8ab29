// Reading records a run at a time: one read fills the buffer with up to 64
// records, so a file of thousands costs tens of reads, not thousands.
#include "portfolio/core/internal/recordreader.h"

#include "platform/suiteio/files.h"

#include <cstring>

namespace ll {

RecordReader::RecordReader(int handle)
    : handle_(handle),
      filePosition_(TOV_Seek(handle, 0, TOV_SEEK_CUR)),
      buffer_(new uint8_t[kRunRecords * kTransactionSize]) {
    if (filePosition_ < 0) failed_ = ended_ = true;
}

int RecordReader::Next(Transaction& record) {
    if (held_ - used_ < kTransactionSize && !Fill()) return 0;
    DecodeTransaction(buffer_.get() + used_, record);
    offset_ = filePosition_ + used_;
    used_ += kTransactionSize;
    return 1;
}

// Moves the fragment left over to the front and reads behind it; false when
// no whole record is held afterwards.
bool RecordReader::Fill() {
    if (ended_) return false;
    const int left = held_ - used_;
    std::memmove(buffer_.get(), buffer_.get() + used_, left);
    filePosition_ += used_;
    used_ = 0;
    held_ = left;
    const int room = kRunRecords * kTransactionSize;
    while (held_ < room) {
        const int n = TOV_Read(handle_, buffer_.get() + held_, room - held_);
        if (n < 0) failed_ = true;
        if (n <= 0) {
            ended_ = true;
            break;
        }
        held_ += n;
    }
    return held_ >= kTransactionSize;
}

}  // namespace ll
