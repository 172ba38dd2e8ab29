// The line as a service driver sees it: the library's read and write
// functions (SrvcSetServiceIO), one byte at a time with the default time-out.
#pragma once

#include "comms/exports.h"

#include <string_view>

struct ServiceLine {
    ServiceReadFunction read = nullptr;
    ServiceWriteFunction write = nullptr;

    bool ready() const { return read && write; }
    // The next byte (0 to 255), or -1 when the read timed out, failed or was
    // cancelled.
    int readByte() const {
        char c;
        return read(&c, 1, -1) == 1 ? static_cast<unsigned char>(c) : -1;
    }
    // False when fewer bytes went out.
    bool send(std::string_view bytes, bool echo) const {
        return write(echo ? 1 : 0, bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
    }
};

// The driver's line, set by SrvcSetServiceIO (comms/service/entries.cpp).
ServiceLine& TheServiceLine();
