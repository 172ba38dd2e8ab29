// Feeds arbitrary bytes to the control socket's line reader over a socket
// pair, sent in pieces whose sizes the first byte chooses: whatever the
// pieces, a line comes whole exactly when a line feed arrives within the
// first 65 bytes, and it is the bytes before it; the client's read with its
// one deadline agrees.
#include "platform/suiteio/control.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kLineMax = 64;

// The line the bytes hold, or false when none within the limit.
bool ExpectedLine(const uint8_t* data, std::size_t size, std::string& line) {
    const auto* end = static_cast<const uint8_t*>(std::memchr(data, '\n', std::min(size, kLineMax + 1)));
    if (!end) return false;
    line.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(end - data));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0 || size > 4096) return 0;
    const std::size_t piece = data[0] % 16 + 1;
    ++data;
    --size;
    std::string expected;
    const bool whole = ExpectedLine(data, size, expected);

    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return 0;
    std::string line;
    ControlLine got = ControlLine::Partial;
    for (std::size_t at = 0; at < size && got == ControlLine::Partial; at += piece) {
        (void)!send(ends[0], data + at, std::min(piece, size - at), MSG_NOSIGNAL);
        got = TakeControlLine(ends[1], line);
    }
    shutdown(ends[0], SHUT_WR);
    if (got == ControlLine::Partial) got = TakeControlLine(ends[1], line);
    if ((got == ControlLine::Whole) != whole || (whole && line != expected)) std::abort();
    close(ends[0]);
    close(ends[1]);

    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return 0;
    (void)!send(ends[0], data, size, MSG_NOSIGNAL);
    shutdown(ends[0], SHUT_WR);
    if (ReadControlLine(ends[1], line, 100) != whole || (whole && line != expected)) std::abort();
    close(ends[0]);
    close(ends[1]);
    return 0;
}
