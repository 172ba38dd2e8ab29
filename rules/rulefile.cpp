// Rule files ("QUAM", a scrambled flag, a length, the text) and plain text
// files of rules. A length is never trusted: what the file holds is read, in
// 64 bits, and a short file yields what it has.
#include "platform/profile/suitesettings.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/log.h"
#include "rules/rtt.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr char kMagic[4] = {'Q', 'U', 'A', 'M'};

// The bytes from the handle's position on, at most `limit`; false on a read error.
bool ReadRest(int handle, uint64_t limit, std::string& text) {
    // The size is found by seeking to the end, so the position is saved first and restored before
    // any reading. A handle at or past the end has nothing left, which is not an error.
    const int32_t here = TOV_Seek(handle, 0, TOV_SEEK_CUR);
    const int32_t size = TOV_Seek(handle, 0, TOV_SEEK_END);
    if (here < 0 || size < 0 || TOV_Seek(handle, here, TOV_SEEK_SET) < 0) return false;
    const uint64_t available = size > here ? static_cast<uint64_t>(size - here) : 0;
    try {
        // The buffer is sized by what is really there: a limit of 500 with 300 bytes left
        // allocates 300.
        text.assign(static_cast<std::size_t>(available < limit ? available : limit), '\0');
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::size_t done = 0;
    // A read may deliver less than asked, so it repeats until the buffer is full or the file ends;
    // the resize afterwards drops the unfilled tail.
    while (done < text.size()) {
        const int n = TOV_Read(handle, text.data() + done, static_cast<int>(text.size() - done));
        if (n < 0) return false;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    text.resize(done);
    return true;
}

// Little-endian: bytes 2C 01 00 00 give 300. The top byte is widened first because shifting it as
// an int could reach the sign bit.
uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

void Scramble(char* text, const std::string& key) {
    std::size_t p = 0;
    for (unsigned char* b = reinterpret_cast<unsigned char*>(text); *b; ++b) {
        // XOR undoes itself: key character C gives 3, so a (0x61) becomes b (0x62) and a second
        // pass restores it. Key characters from @ to _ touch only the low five bits, which keeps
        // the result inside the range tested here.
        if (*b >= 0x20 && *b <= 0x7F) *b = static_cast<unsigned char>(*b ^ (key[p] - 64));
        // The key moves on for skipped bytes too, so a line break still uses up one key character.
        p = (p + 1) % key.size();
    }
}

}  // namespace

extern "C" void RTTDecode(char* text) {
    const std::string key = GetScrambleKey();
    if (text && !key.empty()) Scramble(text, key);
}

extern "C" int RTTCompileTxtFile(HWND window, char* path) {
    const int handle = path ? TOV_Open(path, TOV_MODE_READ) : -1;
    if (handle < 0) return 0;
    std::string text;
    const bool read = ReadRest(handle, UINT64_MAX, text);
    TOV_Close(handle);
    return read ? RTTCompile(window, text.data()) : 0;
}

extern "C" int RTTCompileRTTFile(HWND window, char* path) {
    const int handle = path ? TOV_Open(path, TOV_MODE_READ) : -1;
    if (handle < 0) return 0;
    unsigned char header[12];
    std::string text;
    // The magic is at offset 0, the scramble flag at 4 and the text length at 8. The chain stops
    // at the first failure, and the handle is closed whichever part failed.
    const bool read = TOV_Read(handle, header, 12) == 12 && std::memcmp(header, kMagic, 4) == 0 &&
                      ReadRest(handle, Le32(header + 8), text);
    TOV_Close(handle);
    if (!read) return 0;
    if (Le32(header + 4) != 0) {
        const std::string key = GetScrambleKey();
        if (key.empty()) {
            TOV_Log((std::string("BREVIL: ") + path + " is scrambled and tov32.ini [Security] ScrambleKey holds no key")
                        .c_str());
            return 0;
        }
        Scramble(text.data(), key);
    }
    return RTTCompile(window, text.data());
}
