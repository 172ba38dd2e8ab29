/*
 * Holds one file's bytes in memory so that many small attribute reads or writes need few calls on
 * the handle. A reader loads the file when constructed and AttrRead serves from that copy; a
 * writer collects what AttrWrite gets until Flush sends it or Take hands it over. Both share one
 * process-wide buffer, so only one can be active at a time, and other handles go straight to the
 * file functions. Separately, the last installed file is remembered, to tell whether a path still
 * holds the same bytes.
 */
#include "indicators/internal/attrio.h"

#include "platform/suiteio/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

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

struct Installed {
    std::string path;  // as the list names it; empty: none
    std::vector<unsigned char> bytes;
    dev_t device = 0;
    ino_t inode = 0;
};

Installed& TheInstalled() {
    static Installed installed;
    return installed;
}

}  // namespace

int AttrRead(int handle, void* buffer, int count) {
    Held& h = TheHeld();
    if (handle != h.handle || h.writing || h.paused || count < 0) return TOV_Read(handle, buffer, count);
    const size_t n = std::min(static_cast<size_t>(count), h.bytes.size() - h.at);
    // Bytes that arrived before the error are served first; only then does the caller see -1
    // instead of end of file.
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
        // Trims the chunk to what arrived; the max keeps an error's -1 from becoming a huge size.
        // A 10000-byte file can arrive as 8192, 1808 and then 0, which ends the loop.
        h.bytes.resize(end + static_cast<size_t>(std::max(n, 0)));
        if (n < 0) h.failed = true;
        if (n <= 0) break;
    }
}

AttrFileReader::~AttrFileReader() { TheHeld() = {}; }

AttrFileWriter::AttrFileWriter(int handle) { TheHeld() = {handle, true, false, {}, 0, false}; }

// Bytes not flushed or taken by now are dropped without being written.
AttrFileWriter::~AttrFileWriter() { TheHeld() = {}; }

bool AttrFileWriter::Flush() {
    Held& h = TheHeld();
    const int n = static_cast<int>(h.bytes.size());
    // A short write counts as failure. The buffer is emptied either way, so a failed Flush can't
    // be repeated.
    const bool ok = n == 0 || TOV_Write(h.handle, h.bytes.data(), n) == n;
    h.bytes.clear();
    return ok;
}

// While paused, writes go directly to the handle, ahead of bytes still held unless Flush ran
// first.
void AttrFileWriter::Pause(bool paused) { TheHeld().paused = paused; }

std::vector<unsigned char> AttrFileWriter::Take() { return std::exchange(TheHeld().bytes, {}); }

void NoteInstalled(const char* path, const std::vector<unsigned char>& bytes) {
    Installed& last = TheInstalled();
    struct stat st;
    if (stat(TOV_ResolvePath(path).c_str(), &st) != 0) {
        // Without an identity to compare, the old record is dropped, so HoldsInstalled answers
        // false.
        last = {};
        return;
    }
    last = {path, bytes, st.st_dev, st.st_ino};
}

bool HoldsInstalled(const char* path, const std::vector<unsigned char>& bytes) {
    const Installed& last = TheInstalled();
    if (last.path.empty() || last.path != path || last.bytes != bytes) return false;
    const int fd = open(TOV_ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    // Checks the opened descriptor, so the identity and the bytes read below belong to one file. A
    // file replaced by another of equal content fails on its inode.
    bool same = fstat(fd, &st) == 0 && st.st_dev == last.device && st.st_ino == last.inode &&
                st.st_size == static_cast<off_t>(bytes.size());
    if (same) {
        // One byte more than expected tells a file that grew meanwhile.
        std::vector<unsigned char> held(bytes.size() + 1);
        same = read(fd, held.data(), held.size()) == static_cast<ssize_t>(bytes.size()) &&
               std::equal(bytes.begin(), bytes.end(), held.begin());
    }
    close(fd);
    return same;
}

}  // namespace ll
