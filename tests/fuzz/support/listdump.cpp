// List dumps: the keys of a list file as bytes, read from a file or from a
// fuzz input.
#include "tests/fuzz/support/listdump.h"

#include "market/userlist.h"

#include <algorithm>
#include <cstring>

namespace lltest {

std::string EncodeListDump(const ListDump& dump) {
    std::string bytes(1, dump.ordered ? '\1' : '\0');
    for (const std::string& key : dump.keys) {
        // The length must fit in one byte, so a key of 300 bytes is written as its first 255.
        const std::size_t length = std::min<std::size_t>(key.size(), 255);
        bytes += static_cast<char>(length);
        bytes.append(key, 0, length);
    }
    return bytes;
}

ListDump DecodeListDump(const uint8_t* data, std::size_t size) {
    ListDump dump;
    if (size == 0) return dump;
    dump.ordered = data[0] & 1;
    for (std::size_t at = 1; at < size;) {
        // A length past the end is cut to what is left: bytes 01 05 41 42 give an ordered list
        // with the one key "AB". As at < size, the subtraction cannot wrap.
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        dump.keys.emplace_back(reinterpret_cast<const char*>(data + at + 1), length);
        at += 1 + length;
    }
    return dump;
}

bool IsWholeFile(const uint8_t* data, std::size_t size) {
    // The array's closing zero counts in sizeof, which makes the 16 bytes of SQLite's header.
    static const char kHeader[] = "SQLite format 3";
    return size >= sizeof kHeader && std::memcmp(data, kHeader, sizeof kHeader) == 0;
}

ListDump DumpListFile(const char* file, const char* directory) {
    UserList list(file, 1, directory);
    ListDump dump;
    dump.ordered = list.ordered != 0;
    char key[NDX_MAXKEY];
    while (list.status == 0 && list.Next(0) != -1) {
        const int length = list.CurrentKey(0, key);
        // CurrentKey's length includes the end mark, which a dump leaves out; a length of zero or
        // less adds no key.
        if (length > 0) dump.keys.emplace_back(key, static_cast<std::size_t>(length - 1));
    }
    return dump;
}

}  // namespace lltest
