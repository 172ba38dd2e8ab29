// What an I/O driver keeps between calls: the descriptor of its line (closed
// with the object, so unloading the driver closes it), the line mode
// (seven-bit, the default, clears bit 7 of every byte handed out) and the
// last error as a POSIX number.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ll {

class DriverLine {
public:
    DriverLine() = default;
    DriverLine(const DriverLine&) = delete;
    DriverLine& operator=(const DriverLine&) = delete;
    ~DriverLine() { close(); }

    int fd() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // Takes the descriptor as the line, seven-bit.
    void adopt(int fd) {
        fd_ = fd;
        eightBit_ = false;
    }
    // Closes the line, if any, and clears the error.
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        error_ = 0;
    }

    // Records the error; -1, the failure result of every entry.
    int fail(int error) {
        error_ = error;
        return -1;
    }
    void setError(int error) { error_ = error; }
    int takeError() {
        const int error = error_;
        error_ = 0;
        return error;
    }

    void setEightBit(bool on) { eightBit_ = on; }

    // Hands out bytes that came from the line, in the line mode; `out` may be
    // `in` itself. Seven-bit clears bit 7 eight bytes at a time.
    void copyOut(char* out, const unsigned char* in, std::size_t count) const {
        if (eightBit_) {
            std::memmove(out, in, count);
            return;
        }
        std::size_t i = 0;
        for (uint64_t word; i + sizeof word <= count; i += sizeof word) {
            std::memcpy(&word, in + i, sizeof word);
            word &= 0x7F7F7F7F7F7F7F7Full;
            std::memcpy(out + i, &word, sizeof word);
        }
        for (; i < count; ++i) out[i] = static_cast<char>(in[i] & 0x7F);
    }

private:
    int fd_ = -1;
    int error_ = 0;
    bool eightBit_ = false;
};

}  // namespace ll
