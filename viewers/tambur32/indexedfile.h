// One text file opened read-only with an index of its line starts, kept in a
// scratch file of the file services in the current directory, that lives
// exactly as long as the open file (or is swept once its maker died). The index holds little-endian
// 32-bit offsets: entry k is where line k+1 starts, and the entry after the
// last complete line is the offset just past its line feed. Text after the
// last line feed is not a line: it is neither indexed nor shown.
#pragma once

#include <cstdint>
#include <string>

class IndexedTextFile {
public:
    static constexpr int kLineMax = 132;    // characters ReadLine stores at most
    static constexpr int kBlockSize = 512;  // bytes read from the file at a time

    IndexedTextFile() = default;
    ~IndexedTextFile() { Close(); }
    IndexedTextFile(const IndexedTextFile&) = delete;
    IndexedTextFile& operator=(const IndexedTextFile&) = delete;

    // 1 when the file and its index are open. A file already open stays.
    int Open(const char* path);
    // Closes both files and deletes the index; always 1.
    int Close();
    // Takes in the lines appended since the open or the last extension;
    // 0 only when no file is open.
    int Extend();
    // Positions the reader at the start of line n (from 1); 1 on success.
    int SeekLine(int n);
    // Reads the next line: carriage returns are dropped, the line feed is
    // consumed. With a buffer (at least kLineMax + 1 bytes) stores at most
    // kLineMax characters and a NUL, returning their number, or -1 when the
    // file ended before any was stored. With none, 0 for a line ended by a
    // line feed and -1 when the file ended first.
    int ReadLine(char* buffer);
    // SeekLine(n) then ReadLine(buffer); 0 when the seek fails.
    int ReadLineAt(int n, char* buffer);
    // The next byte of the file; 0 at the end or when no file is open.
    int ReadChar(char* out);

    int lineCount() const { return lineCount_; }
    bool isOpen() const { return file_ > 0; }
    const std::string& indexName() const { return indexName_; }

private:
    bool buildIndex();
    // Reads lines from the cursor, appending an entry after each one at the
    // index file's position; false when a write fails.
    bool indexLinesFromCursor();
    bool writeEntry(int32_t offset);
    void resetCursor();
    int32_t cursorOffset() const { return blockStart_ + blockPos_; }

    int file_ = -1;
    int index_ = -1;
    std::string indexName_;
    int32_t fileSize_ = 0;
    int32_t lineCount_ = 0;
    int32_t blockStart_ = -1;
    int32_t blockPos_ = 0;
    int32_t blockLen_ = 0;
    char block_[kBlockSize] = {};
};
