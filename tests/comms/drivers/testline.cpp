// The test I/O driver: its state is one object the test reaches through an
// export of its own, so the test sees every call the library makes.
#include "tests/comms/drivers/testline.h"

#include "comms/iodriver/entries.h"

#include <cerrno>
#include <cstring>

namespace {

lltest::TestLineState line;

}  // namespace

lltest::TestLineState* TestLineState() { return &line; }

extern "C" {

int Open(const char* text) {
    line.calls.push_back(std::string("Open ") + (text ? text : ""));
    return 3;
}

int Close() {
    line.calls.push_back("Close");
    return 1;
}

int Read(char* buffer, int count) {
    const std::size_t n = std::min(line.input.size() - line.at, static_cast<std::size_t>(count));
    std::memcpy(buffer, line.input.data() + line.at, n);
    line.at += n;
    if (n == 0 && line.errorAtEnd) line.error = line.errorAtEnd;
    return static_cast<int>(n);
}

int Write(const char* bytes, int count) {
    int n = count;
    if (line.writeLimit >= 0 && static_cast<int>(line.written.size()) + count > line.writeLimit) {
        n = std::max(0, line.writeLimit - static_cast<int>(line.written.size()));
        line.error = EIO;
    }
    line.written.append(bytes, static_cast<std::size_t>(n));
    return n;
}

int IOCTL(int code, const char* text) {
    line.calls.push_back("IOCTL " + std::to_string(code) + (text ? std::string(" ") + text : std::string()));
    return 1;
}

int GetErrorNo() {
    const int error = line.error;
    line.error = 0;
    return error;
}
}
