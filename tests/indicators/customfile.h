// Test support: "rwkind.def" files written byte by byte, so a test shows the
// records it stores.
#pragma once

#include "platform/base/le.h"

#include <cstring>
#include <string>
#include <vector>

namespace lltest {

struct CustomRecord {
    std::string name, ruleFile, udf1 = "Line1", udf2 = "Line2";
    int plotClass = 4, dataClass = 5, level1 = 70, level2 = 30;
};

// A definitions file of the version: 424-byte records for version 1, else 428.
inline std::string CustomFileBytes(int version, const std::vector<CustomRecord>& records) {
    const size_t size = version == 1 ? 424 : 428;
    std::string bytes(4, '\0');
    ll::StoreI32(bytes.data(), version);
    for (const CustomRecord& r : records) {
        std::string record(size, '\0');
        ll::StoreI32(record.data(), 77);  // ids are given when read
        ll::StoreI32(record.data() + 4, r.plotClass);
        std::memcpy(record.data() + 16, r.ruleFile.c_str(), r.ruleFile.size());
        std::memcpy(record.data() + 271, r.name.c_str(), r.name.size());
        std::memcpy(record.data() + 288, r.udf1.c_str(), r.udf1.size());
        std::memcpy(record.data() + 352, r.udf2.c_str(), r.udf2.size());
        ll::StoreI32(record.data() + 416, r.level1);
        ll::StoreI32(record.data() + 420, r.level2);
        if (size == 428) ll::StoreI32(record.data() + 424, r.dataClass);
        bytes += record;
    }
    return bytes;
}

}  // namespace lltest
