// The executor: compiled code decoded once into instructions that run
// without parsing bytes. Decoding accepts only the generator's encodings;
// every jump must land on an instruction of its own routine (forward), and
// a routine is callable only when its epilogue was reached. Calls nest at
// most 256 deep; past that, and for a call of anything that is no complete
// routine, the call gives 0 and sets the invalid flag.
#pragma once

#include "rules/internal/machine.h"

#include <cstdint>
#include <vector>

namespace ll::rules {

class Program {
public:
    // Decodes length bytes of code.
    void Decode(const uint8_t* code, int length);
    void Clear();

    // Whether the code offset is the entry of a complete routine.
    bool IsRoutine(int offset) const;
    // Runs a routine over the data slots; the result is in the machine's
    // registers (EAX for a rule, the floating-point register for a function).
    // An entry that is no complete routine gives 0 and the invalid flag.
    void Run(int offset, Machine& machine) const;

    enum OpKind : uint8_t {
        kMovImm, kLoad, kStore, kPushImm, kPushEax, kCallEax, kAddEsp, kFstp, kFistp, kFld, kFild,
        kEnter, kLeave, kXorEax, kOrEax, kJne, kJe, kClearFlag, kXorFlag, kAddEdi, kAddEsi,
    };
    struct Op {
        OpKind kind;
        int32_t imm;  // immediate, slot, byte count or jump target (instruction index)
    };

private:
    struct Routine {
        int first;  // instruction index of its prologue
        bool complete;
        bool rule;  // starts by clearing the invalid flag
    };
    const Routine* RoutineAt(int offset) const;
    void Execute(const Routine& r, Machine& m, uint32_t* stack, int sp, int depth) const;

    std::vector<Op> ops_;
    std::vector<int32_t> entryOf_;  // code offset -> routine index, -1
    std::vector<Routine> routines_;
};

}  // namespace ll::rules
