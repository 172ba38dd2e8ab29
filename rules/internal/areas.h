// The code area (bytes, growing by 4,096 up to 61,440) and the data area
// (32-bit slots, growing by 256 below 65,536) of a rule set. Running out is
// a fatal error of the compile.
#pragma once

#include <cstdint>

namespace ll::rules {

class CodeArea {
public:
    CodeArea() = default;
    ~CodeArea();
    CodeArea(const CodeArea&) = delete;
    CodeArea& operator=(const CodeArea&) = delete;

    // 8,192 bytes of 0xC3, length 0.
    void Reset();
    void Free();
    void Emit(const uint8_t* bytes, int count);
    void Patch32(int at, uint32_t value);
    int length() const { return length_; }
    const uint8_t* bytes() const { return bytes_; }

private:
    uint8_t* bytes_ = nullptr;
    int capacity_ = 0;
    int length_ = 0;
};

class DataArea {
public:
    DataArea() = default;
    ~DataArea();
    DataArea(const DataArea&) = delete;
    DataArea& operator=(const DataArea&) = delete;

    // 2,048 zeroed slots, the next free one 2.
    void Reset();
    void Free();
    // The first of count new zeroed slots.
    int Reserve(int count);
    uint32_t* slots() { return slots_; }
    int used() const { return next_; }
    int capacity() const { return capacity_; }

private:
    uint32_t* slots_ = nullptr;
    int capacity_ = 0;
    int next_ = 0;
};

}  // namespace ll::rules
