// Writes keys in the layout of keys.h into a caller's buffer, never past its
// capacity: a component that does not fit fails the whole key.
#pragma once

#include "platform/recfile/api.h"

#include <cstdint>
#include <cstring>

namespace ll::recfile {

class NIBDEX32_API KeyWriter {
public:
    KeyWriter(char* out, int capacity) : out_(out), capacity_(capacity) {}

    void byte(unsigned char value);
    void text(const char* characters, std::size_t count);  // count characters, no NUL among them
    void text(const char* s) { text(s, strnlen(s, static_cast<std::size_t>(capacity_) + 1)); }
    void number(int16_t value);

    // Ends the key; its length with the end mark, or -1 when it did not fit.
    int finish();

private:
    bool room(std::size_t bytes) const;
    void put(unsigned char b) { out_[length_++] = static_cast<char>(b); }

    char* out_;
    int capacity_;
    int length_ = 0;
    bool failed_ = false;
};

}  // namespace ll::recfile
