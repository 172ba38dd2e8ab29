// The line over a terminal device. What arrives is drained by the receive
// thread; a read takes it from there a buffer at a time, and waits for at
// most a millisecond when nothing has come, so the caller's wait loop keeps
// its own time and stays responsive. Writes go straight to the terminal.
#include "comms/iodriver/driverline.h"
#include "comms/iodriver/ioline.h"
#include "comms/serialio/internal/receiver.h"
#include "comms/serialio/serialio.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>

namespace {

constexpr int kReadWaitMs = 1;
constexpr auto kWriteLimit = std::chrono::seconds(10);

// The termios speed of a number of bits per second; B0 for one it lacks.
speed_t SpeedOf(const std::string& digits) {
    static const struct {
        long bits;
        speed_t speed;
    } speeds[] = {{300, B300},     {1200, B1200},   {2400, B2400},   {4800, B4800},     {9600, B9600},
                  {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}, {230400, B230400}};
    const long bits = std::strtol(digits.c_str(), nullptr, 10);
    for (const auto& s : speeds)
        if (s.bits == bits) return s.speed;
    return B0;
}

class SerialLine : public ll::IoLine {
public:
    int open(const char* text) override {
        line_.setError(0);
        if (line_.isOpen()) return line_.fail(EBUSY);
        std::string path = text ? text : "";
        speed_t speed = B0;
        const std::size_t colon = path.rfind(':');
        if (colon != std::string::npos && colon + 1 < path.size() &&
            path.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
            speed = SpeedOf(path.substr(colon + 1));
            if (speed == B0) return line_.fail(EINVAL);
            path.resize(colon);
        }
        int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return line_.fail(errno);
        termios t;
        if (!isatty(fd) || tcgetattr(fd, &t) != 0) {
            ::close(fd);
            return line_.fail(ENOTTY);
        }
        cfmakeraw(&t);
        t.c_cflag |= CLOCAL | CREAD;
        t.c_cc[VMIN] = 0;
        t.c_cc[VTIME] = 0;
        if (speed != B0) {
            cfsetispeed(&t, speed);
            cfsetospeed(&t, speed);
        }
        line_.adopt(fd);
        termios_ = t;
        at_ = end_ = 0;
        if (!setEightBit(false)) {
            const int error = errno;
            line_.close();
            return line_.fail(error);
        }
        if (!receiver_.start(fd)) {
            line_.close();
            return line_.fail(EAGAIN);
        }
        return fd;
    }

    void close() override {
        receiver_.stop();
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
        if (at_ < end_) return take(out, count);
        if (count > 1) {  // straight from the receiver
            auto* bytes = reinterpret_cast<unsigned char*>(out);
            const int n = receiver_.take(bytes, static_cast<std::size_t>(count), kReadWaitMs);
            if (n < 0) return line_.fail(EIO);
            line_.copyOut(out, bytes, static_cast<std::size_t>(n));
            return n;
        }
        const int n = receiver_.take(staged_, sizeof staged_, kReadWaitMs);
        if (n < 0) return line_.fail(EIO);
        at_ = 0;
        end_ = static_cast<std::size_t>(n);
        return take(out, count);
    }

    int write(const char* bytes, int count) override {
        if (!bytes || count <= 0) return 0;
        if (!line_.isOpen()) return line_.fail(ENODEV);
        int done = 0;
        const auto limit = std::chrono::steady_clock::now() + kWriteLimit;
        while (done < count) {
            ssize_t n = ::write(line_.fd(), bytes + done, static_cast<std::size_t>(count - done));
            if (n > 0) {
                done += static_cast<int>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno != EAGAIN) {
                line_.setError(errno);
                break;
            }
            if (std::chrono::steady_clock::now() >= limit) {
                line_.setError(ETIMEDOUT);
                break;
            }
            pollfd p{line_.fd(), POLLOUT, 0};
            poll(&p, 1, 100);
        }
        return done;
    }

    int ioctl(int code, const char* text) override {
        if (!line_.isOpen()) return line_.fail(ENODEV);
        switch (code) {
        case 1: {
            const std::string command = std::string(text ? text : "") + "\r";
            const int size = static_cast<int>(command.size());
            return write(command.data(), size) == size ? 1 : -1;
        }
        case 3:
        case 4:
            return setEightBit(code == 4) ? 1 : line_.fail(errno);
        default:
            return line_.fail(EINVAL);
        }
    }

    int takeError() override { return line_.takeError(); }

private:
    bool setEightBit(bool on) {
        termios t = termios_;
        t.c_cflag = (t.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | (on ? CS8 : CS7);
        if (tcsetattr(line_.fd(), TCSANOW, &t) != 0) return false;
        termios_ = t;
        line_.setEightBit(on);
        return true;
    }

    int take(char* out, int count) {
        const std::size_t n = std::min(end_ - at_, static_cast<std::size_t>(count));
        line_.copyOut(out, staged_ + at_, n);
        at_ += n;
        return static_cast<int>(n);
    }

    termios termios_{};
    ll::DriverLine line_;
    ll::Receiver receiver_;
    unsigned char staged_[4096];  // taken from the receiver, not yet handed out
    std::size_t at_ = 0, end_ = 0;
};

SerialLine serial;

}  // namespace

ll::IoLine& ll::TheLine() { return serial; }
