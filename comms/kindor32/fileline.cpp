// The file as a line: what a caller reads is what reads of the file itself
// would give, taken through the driver's buffer. The open file is closed when
// the module is unloaded.
#include "comms/iodriver/driverline.h"
#include "comms/kindor32/kindor32.h"

#include "platform/suiteio/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

class FileLine {
public:
    int open(const char* name) {
        line_.setError(0);
        if (line_.isOpen()) return line_.fail(EBUSY);
        const std::string path = TOV_ResolvePath(name ? name : "");
        // Non-blocking, so a FIFO in the file's place cannot hold the caller up.
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return line_.fail(errno);
        fcntl(fd, F_SETFL, 0);
        line_.adopt(fd);
        return fd;
    }

    void close() { line_.close(); }

    int read(char* out, int count) {
        if (!line_.isOpen()) return -1;
        if (count <= 0 || !out) return 0;
        int n = 0;
        while (n < count && (!line_.empty() || fill())) n += line_.take(out + n, count - n);
        return n > 0 ? n : line_.fail(ENODEV);
    }

    int ioctl(int code) {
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
            line_.discard();
            return lseek(line_.fd(), 0, SEEK_SET) == 0 ? 1 : -1;
        default:
            return line_.fail(EINVAL);
        }
    }

    int takeError() { return line_.takeError(); }

private:
    bool fill() {
        for (;;) {
            ssize_t got = ::read(line_.fd(), line_.space(), line_.capacity());
            if (got < 0 && errno == EINTR) continue;
            line_.filled(got > 0 ? static_cast<std::size_t>(got) : 0);
            return got > 0;
        }
    }

    ll::DriverLine line_;
};

FileLine file;

}  // namespace

int Open(const char* name) { return file.open(name); }

int Close() {
    file.close();
    return 1;
}

int Read(char* buffer, int count) { return file.read(buffer, count); }

int Write(const char*, int count) { return count; }

int IOCTL(int code, const char*) { return file.ioctl(code); }

int GetErrorNo() { return file.takeError(); }
