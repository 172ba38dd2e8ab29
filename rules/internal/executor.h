// The executor: compiled code decoded once into instructions that run
// without parsing bytes. Decoding accepts only the generator's encodings;
// every jump must land on an instruction of its own routine (forward), and
// a routine is callable only when its epilogue was reached. Calls nest at
// most 256 deep; past that (and for every routine call of the run after
// that), and for a call of anything that is no complete routine, the call
// gives 0 and sets the invalid flag.
#pragma once

#include "rules/api.h"

#include "rules/internal/machine.h"

#include <cstdint>
#include <vector>

namespace ll::rules {

class BREVIL_API Program {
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
    // From inside a built-in: calls the routine of a handle below the
    // built-in's arguments, one level deeper, as the code's own calls do;
    // the result is in both registers.
    void Call(uint32_t handle, Machine& machine) const;
    // Whether Call of the handle would only read a field (a function of one
    // field read, callable at the machine's depth): its indicator id (-1 a
    // fundamental) and value index then.
    bool FieldCall(uint32_t handle, const Machine& machine, int& id, int& index) const;

    enum OpKind : uint8_t {
        kMovImm,
        kLoad,
        kStore,
        kPushImm,
        kPushEax,
        kCallEax,
        kAddEsp,
        kFstp,
        kFistp,
        kFld,
        kFild,
        kEnter,
        kLeave,
        kXorEax,
        kOrEax,
        kJne,
        kJe,
        kClearFlag,
        kXorFlag,
        kAddEdi,
        kAddEsi,
        // Runs of instructions the generator always emits together, taken as one
        // where no jump lands inside them.
        kField,          // push index; push id; mov eax,2; call eax; add esp,8
        kPushFloat,      // fstp [slot 0]; mov eax,[slot 0]; push eax
        kPushField,      // kField, then kPushFloat
        kCallBuiltin,    // [push imm2;] mov eax,index; call eax[; add esp,n]: imm2 the pushed word, or -1
        kCallRoutine,    // mov eax,offset; add eax,edi; call eax
        kJumpIfZero,     // or eax,eax; je
        kJumpIfNonZero,  // or eax,eax; jne
    };
    struct Op {
        OpKind kind;
        int32_t imm;       // immediate, slot, words, jump target (instruction index), index
        int32_t imm2 = 0;  // the second operand of a run: field id, words to drop
        int32_t imm3 = 0;  // the third: the word kCallBuiltin pushes first
        bool pushes = false;
    };

private:
    struct Routine {
        int first;  // instruction index of its prologue
        bool complete;
        bool rule;  // starts by clearing the invalid flag
        int field;  // a function of one field read: that instruction, else -1
    };
    const Routine* RoutineAt(int offset) const;
    void Execute(const Routine& r, Machine& m, uint32_t* stack, int sp, int depth) const;
    void CallRoutine(uint32_t handle, Machine& m, uint32_t* stack, int sp, int depth) const;
    // Joins the runs of the decoded instructions; jump targets stay run starts.
    void Fuse();

    std::vector<Op> ops_;
    std::vector<int32_t> entryOf_;  // code offset -> routine index, -1
    std::vector<Routine> routines_;
};

}  // namespace ll::rules
