// What an I/O driver keeps between calls: the descriptor of its line (closed
// with the object, so unloading the driver closes it), the bytes that came
// and were not yet taken, the line mode (seven-bit, the default, clears bit 7
// of every byte taken) and the last error as a POSIX number. Bytes are taken
// from the buffer, so a caller reading a byte at a time costs no system call
// per byte.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstddef>

namespace ll {

class DriverLine {
public:
    DriverLine() = default;
    DriverLine(const DriverLine&) = delete;
    DriverLine& operator=(const DriverLine&) = delete;
    ~DriverLine() { close(); }

    int fd() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // Takes the descriptor as the line, seven-bit with nothing buffered.
    void adopt(int fd) {
        fd_ = fd;
        eightBit_ = false;
        discard();
    }
    // Closes the line, if any, and clears the error.
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        error_ = 0;
        discard();
    }

    // Records the error; -1, the failure result of every entry.
    int fail(int error) {
        error_ = error;
        return -1;
    }
    void setError(int error) { error_ = error; }
    int error() const { return error_; }
    int takeError() {
        const int error = error_;
        error_ = 0;
        return error;
    }

    bool eightBit() const { return eightBit_; }
    void setEightBit(bool on) { eightBit_ = on; }

    bool empty() const { return at_ == end_; }
    void discard() { at_ = end_ = 0; }
    // Where a read of the line puts its bytes, and how many it got.
    unsigned char* space() { return buffer_; }
    static constexpr std::size_t capacity() { return sizeof buffer_; }
    void filled(std::size_t count) {
        at_ = 0;
        end_ = count;
    }

    // Up to count buffered bytes, in the line mode; how many.
    int take(char* out, int count) {
        const int n = static_cast<int>(std::min<std::size_t>(end_ - at_, static_cast<std::size_t>(count)));
        const unsigned char mask = eightBit_ ? 0xFF : 0x7F;
        for (int i = 0; i < n; ++i) out[i] = static_cast<char>(buffer_[at_ + static_cast<std::size_t>(i)] & mask);
        at_ += static_cast<std::size_t>(n);
        return n;
    }

private:
    int fd_ = -1;
    int error_ = 0;
    bool eightBit_ = false;
    unsigned char buffer_[65536];
    std::size_t at_ = 0, end_ = 0;
};

}  // namespace ll
