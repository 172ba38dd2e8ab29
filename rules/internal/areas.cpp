/*
 * Manages two heap buffers filled by position: bytes of machine code and 32-bit data slots. Reset
 * has to come before Emit or Reserve, which throw FatalError on a null buffer. Growth may move a
 * buffer, so pointers from bytes() or slots() can go stale after those calls, while offsets and
 * slot numbers stay valid.
 */
#include "rules/internal/areas.h"

#include "rules/internal/fatal.h"

#include <cstdlib>
#include <cstring>

namespace ll::rules {
namespace {

constexpr int kCodeStart = 8192, kCodeStep = 4096, kCodeLimit = 65535;
constexpr int kDataStart = 2048, kDataStep = 256, kDataLimit = 65536;
constexpr char kCodeFull[] = "Out of Memory compiling Rules";
constexpr char kDataFull[] = "Out of Local Data Storage for Rules";

// Grows a buffer by step items unless that reaches the limit; false (and
// the buffer freed) when it cannot grow. The added items are left as they are.
template <class T>
bool Grow(T*& items, int& capacity, int step, int limit) {
    const int grown = capacity + step;
    T* more = grown >= limit ? nullptr : static_cast<T*>(std::realloc(items, grown * sizeof(T)));
    // A failed realloc keeps the old block, and the callers' Free() then releases it.
    if (!more) return false;
    items = more;
    capacity = grown;
    return true;
}

}  // namespace

CodeArea::~CodeArea() { Free(); }

void CodeArea::Free() {
    std::free(bytes_);
    bytes_ = nullptr;
    capacity_ = length_ = 0;
}

void CodeArea::Reset() {
    Free();
    bytes_ = static_cast<uint8_t*>(std::malloc(kCodeStart));
    if (!bytes_) throw FatalError{kCodeFull};
    std::memset(bytes_, 0xC3, kCodeStart);
    capacity_ = kCodeStart;
}

void CodeArea::Emit(const uint8_t* bytes, int count) {
    if (!bytes_) throw FatalError{kCodeFull};
    // Grows at most once, so one call must not add more than 4,096 bytes.
    if (length_ + count > capacity_ && !Grow(bytes_, capacity_, kCodeStep, kCodeLimit + 1)) {
        Free();
        throw FatalError{kCodeFull};
    }
    std::memcpy(bytes_ + length_, bytes, count);
    length_ += count;
}

// Writes the value low byte first over four bytes already emitted; length_ does not move.
void CodeArea::Patch32(int at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

DataArea::~DataArea() { Free(); }

void DataArea::Free() {
    std::free(slots_);
    slots_ = nullptr;
    capacity_ = next_ = 0;
}

void DataArea::Reset() {
    Free();
    slots_ = static_cast<uint32_t*>(std::calloc(kDataStart, sizeof(uint32_t)));
    if (!slots_) throw FatalError{kDataFull};
    capacity_ = kDataStart;
    // Generated code uses slot 0 as scratch and slot 1 for a rule's XOR value, so neither may be
    // handed out.
    next_ = 2;
}

int DataArea::Reserve(int count) {
    if (!slots_) throw FatalError{kDataFull};
    // With next_ at 2,040, a request for 20 needs 2,060 slots, so 2,048 grows once to 2,304.
    while (next_ + count > capacity_) {
        const int before = capacity_;
        if (!Grow(slots_, capacity_, kDataStep, kDataLimit)) {
            Free();
            throw FatalError{kDataFull};
        }
        std::memset(slots_ + before, 0, kDataStep * sizeof(uint32_t));
    }
    const int first = next_;
    std::memset(slots_ + first, 0, count * sizeof(uint32_t));
    next_ += count;
    return first;
}

}  // namespace ll::rules
