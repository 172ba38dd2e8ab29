// The line as a service driver sees it: the library's read and write
// functions (SrvcSetServiceIO), one byte at a time with the default time-out,
// and the read function's read-ahead when the library offers it
// (SrvcSetReadAhead): a byte held there is taken without a call.
#pragma once

#include "comms/exports.h"

#include <algorithm>
#include <string_view>

struct ServiceLine {
    ServiceReadFunction read = nullptr;
    ServiceWriteFunction write = nullptr;
    ServiceReadAhead* ahead = nullptr;

    bool ready() const { return read && write; }
    // The next byte (0 to 255), or -1 when the read timed out, failed or was
    // cancelled.
    int readByte() const {
        if (ahead && ahead->at < ahead->quick) [[likely]]
            return static_cast<unsigned char>(ahead->bytes[ahead->at++]);
        char c;
        return read(&c, 1, -1) == 1 ? static_cast<unsigned char>(c) : -1;
    }
    // Up to `most` of the bytes the read-ahead holds for taking now, which
    // readByte would give one by one (none without a read-ahead); skip(n)
    // takes the first n of them.
    std::string_view held(std::size_t most) const {
        const int n = ahead ? ahead->quick - ahead->at : 0;
        return n > 0 ? std::string_view(ahead->bytes + ahead->at, std::min(static_cast<std::size_t>(n), most))
                     : std::string_view();
    }
    void skip(std::size_t n) const {
        if (n) ahead->at += static_cast<int>(n);
    }
    // False when fewer bytes went out.
    bool send(std::string_view bytes, bool echo) const {
        return write(echo ? 1 : 0, bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
    }
};

// The driver's line, set by SrvcSetServiceIO (comms/service/entries.cpp).
ServiceLine& TheServiceLine();
