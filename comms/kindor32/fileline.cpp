// The file as a line. Bytes come through a buffer of the driver's own, so a
// caller that reads a byte at a time costs no system call per byte; what a
// caller sees is what reads of the file itself would give. The open file is
// closed when the module is unloaded.
#include "comms/kindor32/kindor32.h"

#include "platform/suiteio/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

class FileLine {
public:
    ~FileLine() { close(); }

    int open(const char* name) {
        error_ = 0;
        if (fd_ >= 0) {
            error_ = EBUSY;
            return -1;
        }
        const std::string path = TOV_ResolvePath(name ? name : "");
        // Non-blocking, so a FIFO in the file's place cannot hold the caller up.
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            error_ = errno;
            return -1;
        }
        fcntl(fd, F_SETFL, 0);
        fd_ = fd;
        eightBit_ = false;
        at_ = end_ = 0;
        return fd;
    }

    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        at_ = end_ = 0;
    }

    int read(char* out, int count) {
        if (fd_ < 0) return -1;
        if (count <= 0 || !out) return 0;
        int n = 0;
        while (n < count) {
            if (at_ == end_ && !fill()) break;
            const int take = static_cast<int>(std::min<std::size_t>(end_ - at_, static_cast<std::size_t>(count - n)));
            const unsigned char mask = eightBit_ ? 0xFF : 0x7F;
            for (int i = 0; i < take; ++i) out[n + i] = static_cast<char>(buffer_[at_ + i] & mask);
            at_ += static_cast<std::size_t>(take);
            n += take;
        }
        if (n == 0) {
            error_ = ENODEV;
            return -1;
        }
        return n;
    }

    int ioctl(int code) {
        if (fd_ < 0) return 1;
        switch (code) {
        case 1:
        case 2:
            return 1;
        case 3:
        case 4:
            eightBit_ = code == 4;
            return 1;
        case 5:
            at_ = end_ = 0;
            return lseek(fd_, 0, SEEK_SET) == 0 ? 1 : -1;
        default:
            error_ = EINVAL;
            return -1;
        }
    }

    int takeError() {
        int error = error_;
        error_ = 0;
        return error;
    }
    void clearError() { error_ = 0; }

private:
    bool fill() {
        for (;;) {
            ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
            if (got < 0 && errno == EINTR) continue;
            at_ = 0;
            end_ = got > 0 ? static_cast<std::size_t>(got) : 0;
            return got > 0;
        }
    }

    int fd_ = -1;
    bool eightBit_ = false;
    int error_ = 0;
    unsigned char buffer_[65536];
    std::size_t at_ = 0, end_ = 0;
};

FileLine line;

}  // namespace

int Open(const char* name) { return line.open(name); }

int Close() {
    line.clearError();
    line.close();
    return 1;
}

int Read(char* buffer, int count) { return line.read(buffer, count); }

int Write(const char*, int count) { return count; }

int IOCTL(int code, const char*) { return line.ioctl(code); }

int GetErrorNo() { return line.takeError(); }
