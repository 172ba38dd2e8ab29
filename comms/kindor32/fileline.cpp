// The file as a line: what a caller reads is what reads of the file itself
// would give, taken through a buffer of the driver's own, so a caller that
// reads a byte at a time costs no system call per byte. The open file is
// closed when the module is unloaded.
#include "comms/iodriver/driverline.h"
#include "comms/iodriver/ioline.h"
#include "comms/kindor32/kindor32.h"

#include "platform/suiteio/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

class FileLine : public ll::IoLine {
public:
    int open(const char* name) override {
        line_.setError(0);
        if (line_.isOpen()) return line_.fail(EBUSY);
        const std::string path = TOV_ResolvePath(name ? name : "");
        // Non-blocking, so a FIFO in the file's place cannot hold the caller up.
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return line_.fail(errno);
        fcntl(fd, F_SETFL, 0);
        line_.adopt(fd);
        at_ = end_ = 0;
        return fd;
    }

    void close() override {
        line_.close();
        at_ = end_ = 0;
    }

    // A byte the buffer holds comes at once; anything else takes the long way.
    int read(char* out, int count) override {
        if (count == 1 && at_ < end_) return take(out, 1);
        return readMore(out, count);
    }

    [[gnu::noinline]] int readMore(char* out, int count) {
        if (!line_.isOpen()) return -1;
        if (count <= 0 || !out) return 0;
        int n = 0;
        while (n < count && (at_ < end_ || fill())) n += take(out + n, count - n);
        return n > 0 ? n : line_.fail(ENODEV);
    }

    // Writes are dropped.
    int write(const char*, int count) override { return count; }

    int ioctl(int code, const char*) override {
        if (!line_.isOpen()) return 1;
        switch (code) {
        case 1:
        case 2:
            return 1;
        case 3:
        case 4:
            line_.setEightBit(code == 4);
            return 1;
        case 5:
            at_ = end_ = 0;
            return lseek(line_.fd(), 0, SEEK_SET) == 0 ? 1 : -1;
        default:
            return line_.fail(EINVAL);
        }
    }

    int takeError() override { return line_.takeError(); }

private:
    int take(char* out, int count) {
        const std::size_t n = std::min(end_ - at_, static_cast<std::size_t>(count));
        line_.copyOut(out, buffer_ + at_, n);
        at_ += n;
        return static_cast<int>(n);
    }

    bool fill() {
        for (;;) {
            ssize_t got = ::read(line_.fd(), buffer_, sizeof buffer_);
            if (got < 0 && errno == EINTR) continue;
            at_ = 0;
            end_ = got > 0 ? static_cast<std::size_t>(got) : 0;
            return got > 0;
        }
    }

    ll::DriverLine line_;
    unsigned char buffer_[65536];
    std::size_t at_ = 0, end_ = 0;
};

FileLine file;

}  // namespace

ll::IoLine& ll::TheLine() { return file; }
