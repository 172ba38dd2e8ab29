// The machine the decoded rule code runs on: the integer register, the
// floating-point register (a double, as the x87 unit ran at 53 bits), the
// data area's 32-bit slots and a downward stack of 32-bit argument words.
#pragma once

#include "rules/api.h"

#include <cstdint>
#include <vector>

namespace ll::rules {

class Program;

struct Machine {
    uint32_t eax = 0;
    double fpu = 0;
    uint32_t* data = nullptr;  // slot 0 scratch, slot 1 the invalid flag, texts from 2
    uint32_t dataSlots = 0;
    // Set once a call went past the nesting limit: every later routine call
    // of the run fails at once, so a body calling itself twice ends too.
    bool nestedTooDeep = false;
    // Where a built-in that runs rule code calls it (Program::Call): the
    // program running, its stack with the top at the built-in's arguments,
    // and the depth of the routine that called the built-in.
    const Program* program = nullptr;
    uint32_t* stack = nullptr;
    int sp = 0;
    int depth = 0;

    void SetInvalid() { data[1] = 1; }
    // What a call that cannot run gives: 0 in both registers and the invalid flag.
    void Fail() {
        SetInvalid();
        eax = 0;
        fpu = 0;
    }
};

// A built-in's run-time routine: args[0] is the first argument (pushed last).
using Routine = void (*)(Machine& machine, const uint32_t* args);

// 32-bit handles the code holds for addresses: a routine (its code offset)
// and a text of the data area (its byte offset). 0 is the null text.
inline constexpr uint32_t kHandleTag = 0xE0000000u;
inline constexpr uint32_t kRoutineHandle = 0x40000000u;
inline constexpr uint32_t kDataHandle = 0x20000000u;

// fistp under round-to-nearest: half to even; NaN or out of range gives the
// integer indefinite, -2147483648.
BREVIL_API int32_t RoundToInt(double value);

inline float AsFloat(uint32_t bits) {
    float f;
    __builtin_memcpy(&f, &bits, 4);
    return f;
}
inline uint32_t FloatBits(float f) {
    uint32_t bits;
    __builtin_memcpy(&bits, &f, 4);
    return bits;
}

}  // namespace ll::rules
