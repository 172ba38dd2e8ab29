// The line index: built once at open, extended in place as the file grows.
// Every offset goes to the index file as four little-endian bytes.
#include "viewers/tambur32/indexedfile.h"

#include "platform/suiteio/files.h"

namespace {

void encodeOffset(int32_t offset, unsigned char out[4]) {
    uint32_t v = static_cast<uint32_t>(offset);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(v >> (8 * i));
}

int32_t decodeOffset(const unsigned char in[4]) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[i]) << (8 * i);
    return static_cast<int32_t>(v);
}

}  // namespace

int IndexedTextFile::Open(const char* path) {
    if (file_ <= 0 && TOV_Access(path) > 0) file_ = TOV_Open(path, TOV_MODE_READ);
    if (file_ > 0) {
        fileSize_ = TOV_Seek(file_, 0, TOV_SEEK_END);
        lineCount_ = 0;
        resetCursor();
        TOV_Seek(file_, 0, TOV_SEEK_SET);
        if (!buildIndex()) {
            TOV_Close(file_);
            file_ = -1;
        }
    }
    return file_ > 0 ? 1 : 0;
}

int IndexedTextFile::Close() {
    if (file_ > 0) TOV_Close(file_);
    file_ = -1;
    if (index_ > 0) {
        TOV_Close(index_);
        TOV_Delete(indexName_.c_str());
    }
    index_ = -1;
    lineCount_ = 0;
    resetCursor();
    return 1;
}

bool IndexedTextFile::buildIndex() {
    if (file_ <= 0) return false;
    index_ = TOV_CreateScratch("", indexName_);
    if (index_ <= 0) {
        index_ = -1;
        return false;
    }
    bool ok = writeEntry(0) && indexLinesFromCursor();
    if (!ok) {
        TOV_Close(index_);
        TOV_Delete(indexName_.c_str());
        index_ = -1;
    }
    resetCursor();
    return ok;
}

bool IndexedTextFile::indexLinesFromCursor() {
    // Entries go to the index file a batch at a time, not one write a line;
    // a line counts once its entry is written.
    constexpr int kBatch = 16 * 1024;
    unsigned char batch[kBatch * 4];
    int pending = 0;
    const auto flush = [&] {
        const bool written = TOV_Write(index_, batch, pending * 4) == pending * 4;
        if (written) lineCount_ += pending;
        pending = 0;
        return written;
    };
    while (ReadLine(nullptr) != -1) {
        encodeOffset(cursorOffset(), batch + pending * 4);
        if (++pending == kBatch && !flush()) return false;
    }
    return pending == 0 || flush();
}

bool IndexedTextFile::writeEntry(int32_t offset) {
    unsigned char bytes[4];
    encodeOffset(offset, bytes);
    return TOV_Write(index_, bytes, 4) == 4;
}

void IndexedTextFile::resetCursor() {
    blockStart_ = -1;
    blockPos_ = 0;
    blockLen_ = 0;
}

int IndexedTextFile::Extend() {
    if (file_ <= 0) return 0;
    fileSize_ = TOV_Seek(file_, 0, TOV_SEEK_END);
    if (index_ > 0) {
        if (lineCount_ >= 1) {
            // Re-reading the last indexed line leaves the index just past its
            // own entry, at the end entry, which is rewritten as lines follow.
            if (SeekLine(lineCount_) && ReadLine(nullptr) != -1 && writeEntry(cursorOffset())) indexLinesFromCursor();
        } else {
            // Nothing was indexed yet (the file held no complete line): take
            // lines from the start, after the first entry, 0.
            resetCursor();
            if (TOV_Seek(index_, 4, TOV_SEEK_SET) == 4) indexLinesFromCursor();
        }
    }
    resetCursor();
    return 1;
}

int IndexedTextFile::SeekLine(int n) {
    if (n < 1 || n > lineCount_ || index_ <= 0) return 0;
    int32_t at = (n - 1) * 4;
    if (TOV_Seek(index_, at, TOV_SEEK_SET) != at) return 0;
    unsigned char bytes[4];
    if (TOV_Read(index_, bytes, 4) != 4) return 0;
    blockStart_ = TOV_Seek(file_, decodeOffset(bytes), TOV_SEEK_SET);
    blockPos_ = 0;
    blockLen_ = 0;
    if (blockStart_ < 0) return 0;
    blockLen_ = TOV_Read(file_, block_, kBlockSize);
    return blockLen_ > 0 ? 1 : 0;
}

int IndexedTextFile::ReadChar(char* out) {
    if (file_ <= 0) return 0;
    if (blockPos_ >= blockLen_) {
        int32_t next = blockStart_ == -1 ? 0 : blockStart_ + kBlockSize;
        if (next >= fileSize_) return 0;
        blockStart_ = TOV_Seek(file_, next, TOV_SEEK_SET);
        blockPos_ = 0;
        blockLen_ = blockStart_ < 0 ? 0 : TOV_Read(file_, block_, kBlockSize);
    }
    if (blockLen_ <= 0) return 0;
    *out = block_[blockPos_++];
    return 1;
}

int IndexedTextFile::ReadLine(char* buffer) {
    int stored = 0;
    bool ended = false;  // a line feed ended the line
    bool atEnd = false;  // the file ended first
    char c;
    while (!buffer || stored < kLineMax) {
        if (!ReadChar(&c)) {
            atEnd = true;
            break;
        }
        if (c == '\n') {
            ended = true;
            break;
        }
        if (c != '\r' && buffer) buffer[stored++] = c;
    }
    if (!buffer) return ended ? 0 : -1;
    buffer[stored] = '\0';
    return atEnd && stored == 0 ? -1 : stored;
}

int IndexedTextFile::ReadLineAt(int n, char* buffer) {
    if (!SeekLine(n)) return 0;
    return ReadLine(buffer);
}
