#include "indicators/internal/attrio.h"

#include "platform/suiteio/files.h"

#include <algorithm>
#include <cstring>

namespace ll {
namespace {

// The one file a list reads or writes at a time (0: none).
struct Held {
    int handle = 0;
    bool writing = false;
    bool paused = false;
    std::vector<unsigned char> bytes;
    size_t at = 0;
    bool failed = false;  // the whole read ended on an error
};

Held& TheHeld() {
    static Held held;
    return held;
}

}  // namespace

int AttrRead(int handle, void* buffer, int count) {
    Held& h = TheHeld();
    if (handle != h.handle || h.writing || h.paused || count < 0) return TOV_Read(handle, buffer, count);
    const size_t n = std::min(static_cast<size_t>(count), h.bytes.size() - h.at);
    if (n == 0 && count > 0 && h.failed) return -1;
    std::memcpy(buffer, h.bytes.data() + h.at, n);
    h.at += n;
    return static_cast<int>(n);
}

int AttrWrite(int handle, const void* buffer, int count) {
    Held& h = TheHeld();
    if (handle != h.handle || !h.writing || h.paused || count < 0) return TOV_Write(handle, buffer, count);
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    h.bytes.insert(h.bytes.end(), bytes, bytes + count);
    return count;
}

AttrFileReader::AttrFileReader(int handle) {
    Held& h = TheHeld();
    h = {handle, false, false, {}, 0, false};
    constexpr int kChunk = 8192;
    for (;;) {
        const size_t end = h.bytes.size();
        h.bytes.resize(end + kChunk);
        const int n = TOV_Read(handle, h.bytes.data() + end, kChunk);
        h.bytes.resize(end + static_cast<size_t>(std::max(n, 0)));
        if (n < 0) h.failed = true;
        if (n <= 0) break;
    }
}

AttrFileReader::~AttrFileReader() { TheHeld() = {}; }

AttrFileWriter::AttrFileWriter(int handle) { TheHeld() = {handle, true, false, {}, 0, false}; }

AttrFileWriter::~AttrFileWriter() { TheHeld() = {}; }

bool AttrFileWriter::Flush() {
    Held& h = TheHeld();
    const int n = static_cast<int>(h.bytes.size());
    const bool ok = n == 0 || TOV_Write(h.handle, h.bytes.data(), n) == n;
    h.bytes.clear();
    return ok;
}

void AttrFileWriter::Pause(bool paused) { TheHeld().paused = paused; }

}  // namespace ll
