// The fuzz targets' form of a user-list file, which the seed maker writes
// from the demo database's lists: byte 0 tells whether the list is ordered
// (bit 0), then come its keys as stored (without their end mark), each a
// length byte and that many bytes. An input that begins with SQLite's file
// header is a whole list file instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lltest {

struct ListDump {
    bool ordered = true;
    std::vector<std::string> keys;
};

std::string EncodeListDump(const ListDump& dump);
ListDump DecodeListDump(const uint8_t* data, std::size_t size);

// True when the bytes begin as an SQLite file does.
bool IsWholeFile(const uint8_t* data, std::size_t size);

// The list dump of a list file in directory.
ListDump DumpListFile(const char* file, const char* directory);

}  // namespace lltest
