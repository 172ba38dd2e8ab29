// The machine the decoded rule code runs on: the integer register, the
// floating-point register (a double, as the x87 unit ran at 53 bits), the
// data area's 32-bit slots and a downward stack of 32-bit argument words.
#pragma once

#include "rules/api.h"

#include <cstdint>
#include <vector>

class IndicatorLibrary;
class Ticker;

namespace ll::rules {

class Program;

// The current library's bound ticker as a run found it, so that field reads
// ask the source once per run rather than at every read: valid while the
// library is the current one and nothing rebinds it (a run never does, and
// a run for another ticker forgets it), with the indicator id last asked
// whether it may be read.
struct BoundView {
    IndicatorLibrary* library = nullptr;  // null: nothing found yet
    Ticker* ticker = nullptr;
    int first = 0;  // its first data day
    bool weekly = false;
    int id = -1;  // the indicator last checked, -1 none
    int selectable = 0;
    int trading = INT32_MIN;  // a day (daily) known to be a trading day from the first data on
};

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
    BoundView bound;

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
inline int32_t RoundToInt(double value) {
    // Adding and taking away 1.5 * 2^52 rounds to an integer as the current
    // (nearest, half to even) mode does, as nearbyint would, without a call.
    constexpr double kRound = 6755399441055744.0;
    if (!(value > -2147483649.0 && value < 2147483648.0)) return INT32_MIN;
    const double r = (value + kRound) - kRound;
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return INT32_MIN;
    return static_cast<int32_t>(r);
}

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
