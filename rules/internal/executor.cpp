/*
 * Turns the generator's machine code into a list of instructions once, then interprets that list.
 * Decode takes the bytes through DecodeOne, resolves jumps to instruction indexes, marks which
 * routines are complete and lets Fuse join known runs; it must come before Run. Run picks a stack
 * and enters Execute, which goes through CallRoutine for nested routines, while built-ins come
 * back into the program through Call. Registers, data slots and the stack position a built-in sees
 * live in the Machine.
 */
#include "rules/internal/executor.h"

#include "rules/internal/builtins.h"
#include "rules/internal/encoding.h"
#include "rules/internal/fieldread.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace ll::rules {
namespace {

constexpr int kMaxDepth = 256;
constexpr int kStackWords = 65536;
constexpr int kStackGuard = 8;  // words above the top a routine may read as arguments
// Only displacements 0 and 4 are accepted: slot 0 passes floats between the registers, slot 1
// holds the invalid flag.
constexpr int kReservedSlots = 2;

// Assembled byte by byte, low byte first, so neither alignment nor the host's byte order matters:
// 00 01 00 00 gives 256.
int32_t Imm(const uint8_t* p) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return static_cast<int32_t>(v);
}

// One instruction at p with the bytes left; its length, 0 when it is none
// of the generator's encodings.
int DecodeOne(const uint8_t* p, int left, Program::Op& op) {
    auto is = [&](std::initializer_list<uint8_t> bytes) {
        if (static_cast<int>(bytes.size()) > left) return false;
        return std::memcmp(p, bytes.begin(), bytes.size()) == 0;
    };
    auto withImm = [&](Program::OpKind kind, int prefix) {
        if (left < prefix + 4) return 0;
        op = {kind, Imm(p + prefix)};
        return prefix + 4;
    };
    auto withSlot = [&](Program::OpKind kind) {
        if (left < 6) return 0;
        const int32_t disp = Imm(p + 2);
        // Displacement 4 becomes slot 1; 8 would be slot 2 and is refused, as are negative ones
        // and those between words.
        if (disp < 0 || disp % 4 || disp / 4 >= kReservedSlots) return 0;
        op = {kind, disp / 4};
        return 6;
    };
    if (is({0xB8})) return withImm(Program::kMovImm, 1);
    if (is({0x68})) return withImm(Program::kPushImm, 1);
    if (is({0x8B, 0x86})) return withSlot(Program::kLoad);
    if (is({0x89, 0x86})) return withSlot(Program::kStore);
    if (is({0xD9, 0x9E})) return withSlot(Program::kFstp);
    if (is({0xDB, 0x9E})) return withSlot(Program::kFistp);
    if (is({0xD9, 0x86})) return withSlot(Program::kFld);
    if (is({0xDB, 0x86})) return withSlot(Program::kFild);
    if (is({0x0F, 0x85})) return withImm(Program::kJne, 2);
    if (is({0x0F, 0x84})) return withImm(Program::kJe, 2);
    if (is({0x50})) return op = {Program::kPushEax, 0}, 1;
    if (is({0xFF, 0xD0})) return op = {Program::kCallEax, 0}, 2;
    if (is({0x83, 0xC4}) && left >= 3 && p[2] % 4 == 0) return op = {Program::kAddEsp, p[2] / 4}, 3;
    if (left >= int(sizeof kPrologue) && std::memcmp(p, kPrologue, sizeof kPrologue) == 0)
        return op = {Program::kEnter, 0}, int(sizeof kPrologue);
    if (left >= int(sizeof kEpilogue) && std::memcmp(p, kEpilogue, sizeof kEpilogue) == 0)
        return op = {Program::kLeave, 0}, int(sizeof kEpilogue);
    if (is({0x33, 0xC0})) return op = {Program::kXorEax, 0}, 2;
    if (is({0x0B, 0xC0})) return op = {Program::kOrEax, 0}, 2;
    if (is({0xC7, 0x46, 0x04, 0, 0, 0, 0})) return op = {Program::kClearFlag, 0}, 7;
    if (is({0x33, 0x46, 0x04})) return op = {Program::kXorFlag, 0}, 3;
    if (is({0x03, 0xC7})) return op = {Program::kAddEdi, 0}, 2;
    if (is({0x03, 0xC6})) return op = {Program::kAddEsi, 0}, 2;
    return 0;
}

// kField: the field's value on the floating-point register, the built-in's
// number left in EAX as its call leaves it.
void ReadFieldOp(Machine& m, const Program::Op& op) {
    m.eax = kGetFieldVal;
    m.fpu = static_cast<float>(ReadField(m, op.imm2, op.imm));
}

}  // namespace

void Program::Clear() {
    ops_.clear();
    entryOf_.clear();
    routines_.clear();
}

// Reads routines laid end to end and stops at the first bytes it can't take. Routines finished
// before that point can still be complete; the one then open stays incomplete.
void Program::Decode(const uint8_t* code, int length) {
    Clear();
    entryOf_.assign(static_cast<std::size_t>(length > 0 ? length : 0), -1);
    // One entry longer than the code, because a jump may name the offset just past the end; that
    // entry stays -1 and the jump is rejected.
    std::vector<int32_t> indexAt(entryOf_.size() + 1, -1);
    struct PendingJump {
        int op, target, routine;
    };
    std::vector<PendingJump> jumps;
    std::vector<int> lastOp;  // per routine, the index of its epilogue
    int open = -1;
    for (int pos = 0; pos < length;) {
        Op op{};
        const int n = DecodeOne(code + pos, length - pos, op);
        if (n == 0 || (open < 0 && op.kind != kEnter)) break;
        const int index = static_cast<int>(ops_.size());
        indexAt[pos] = index;
        if (op.kind == kEnter) {
            open = static_cast<int>(routines_.size());
            entryOf_[pos] = open;
            routines_.push_back({index, false, false, -1});
            lastOp.push_back(-1);
        } else if (op.kind == kLeave) {
            routines_[open].complete = true;
            lastOp[open] = index;
            open = -1;
        } else if (op.kind == kJe || op.kind == kJne) {
            // Displacements count from the end of the jump. Refusing negative ones rules out loops
            // within a routine, and comparing with the bytes left keeps the sum below from
            // overflowing.
            if (op.imm < 0 || op.imm > length - pos - n) break;
            jumps.push_back({index, pos + n + op.imm, open});
        }
        ops_.push_back(op);
        pos += n;
    }
    for (const PendingJump& j : jumps) {
        const int target = j.target < static_cast<int>(indexAt.size()) ? indexAt[j.target] : -1;
        // Jumps only go forward, so a target can't precede its routine and comparing with the
        // epilogue is enough. Without an epilogue lastOp is -1 and every target fails.
        if (target < 0 || target > lastOp[j.routine]) {
            routines_[j.routine].complete = false;
            continue;
        }
        ops_[j.op].imm = target;
    }
    // A rule is told from a function by the first instruction after its prologue, which later
    // decides which register holds the result.
    for (Routine& r : routines_)
        r.rule = r.first + 1 < static_cast<int>(ops_.size()) && ops_[r.first + 1].kind == kClearFlag;
    Fuse();
}

// Rewrites the list in one pass, recording in at where the start of each run went. Jump targets
// and routine starts are then translated through it, which works because no target falls inside a
// run.
void Program::Fuse() {
    const int n = static_cast<int>(ops_.size());
    std::vector<bool> target(static_cast<std::size_t>(n) + 1, false);
    for (const Op& op : ops_)
        if (op.kind == kJe || op.kind == kJne) target[op.imm] = true;
    // Whether the instructions from i have these kinds and no jump lands after the first.
    auto run = [&](int i, std::initializer_list<OpKind> kinds) {
        if (i + static_cast<int>(kinds.size()) > n) return false;
        int k = 0;
        for (OpKind kind : kinds) {
            if (ops_[i + k].kind != kind || (k > 0 && target[i + k])) return false;
            ++k;
        }
        return true;
    };
    auto field = [&](int i) {
        return run(i, {kPushImm, kPushImm, kMovImm, kCallEax, kAddEsp}) && ops_[i + 2].imm == kGetFieldVal &&
               ops_[i + 4].imm == 2;
    };
    auto pushFloat = [&](int i) {
        return run(i, {kFstp, kLoad, kPushEax}) && ops_[i].imm == 0 && ops_[i + 1].imm == 0;
    };
    auto builtin = [&](int i) {
        return run(i, {kMovImm, kCallEax}) && ops_[i].imm >= 0 && ops_[i].imm < kBuiltinCount;
    };
    std::vector<Op> fused;
    std::vector<int32_t> at(static_cast<std::size_t>(n) + 1, -1);  // old index -> new index
    for (int i = 0; i < n;) {
        at[i] = static_cast<int32_t>(fused.size());
        const Op& op = ops_[i];
        // Tested before the built-in case, which would otherwise take the second push and the call
        // out of this run. Pushing 3, then 7, before the call gives imm 3 (the index) and imm2 7
        // (the id).
        if (field(i)) {
            // A jump landing right behind the field read needs an instruction of its own there, so
            // the push then stays separate.
            const bool pushed = !target[i + 5] && pushFloat(i + 5);
            fused.push_back({pushed ? kPushField : kField, op.imm, ops_[i + 1].imm});
            i += pushed ? 8 : 5;
        } else if (pushFloat(i)) {
            fused.push_back({kPushFloat, 0});
            i += 3;
        } else if (builtin(i) || (op.kind == kPushImm && !target[i + 1] && builtin(i + 1))) {
            Op call{kCallBuiltin, 0};
            if (op.kind == kPushImm) {
                call.pushes = true;
                call.imm3 = op.imm;
                ++i;
            }
            call.imm = ops_[i].imm;
            i += 2;
            // Looks back at the two instructions already taken, so that the stack cleanup joins
            // only when it directly follows the call and no jump lands on it.
            if (run(i - 2, {kMovImm, kCallEax, kAddEsp})) call.imm2 = ops_[i++].imm;
            fused.push_back(call);
        } else if (run(i, {kMovImm, kAddEdi, kCallEax})) {
            fused.push_back({kCallRoutine, op.imm});
            i += 3;
        } else if (run(i, {kOrEax, kJe}) || run(i, {kOrEax, kJne})) {
            fused.push_back({ops_[i + 1].kind == kJe ? kJumpIfZero : kJumpIfNonZero, ops_[i + 1].imm});
            i += 2;
        } else {
            fused.push_back(op);
            ++i;
        }
    }
    at[n] = static_cast<int32_t>(fused.size());
    for (Op& op : fused)
        if (op.kind == kJe || op.kind == kJne || op.kind == kJumpIfZero || op.kind == kJumpIfNonZero)
            op.imm = at[op.imm];
    for (Routine& r : routines_) r.first = at[r.first];
    ops_ = std::move(fused);
    const int fusedCount = static_cast<int>(ops_.size());
    // Done on the fused list, where a function that just gives a field is prologue, kField,
    // epilogue. Calls of it from other routines then skip Execute.
    for (Routine& r : routines_)
        if (r.complete && r.first + 2 < fusedCount && ops_[r.first + 1].kind == kField &&
            ops_[r.first + 2].kind == kLeave)
            r.field = r.first + 1;
}

const Program::Routine* Program::RoutineAt(int offset) const {
    if (offset < 0 || offset >= static_cast<int>(entryOf_.size()) || entryOf_[offset] < 0) return nullptr;
    return &routines_[entryOf_[offset]];
}

bool Program::IsRoutine(int offset) const {
    const Routine* r = RoutineAt(offset);
    return r && r->complete;
}

void Program::Run(int offset, Machine& m) const {
    // A stack for each run under way: one started while another runs (an
    // indicator that runs captured code, read by a rule) takes the next.
    static std::vector<std::unique_ptr<uint32_t[]>> stacks;
    static std::size_t running = 0;
    const Routine* r = RoutineAt(offset);
    if (!r || !r->complete) return m.Fail();
    // Held by pointer, so adding a stack for a nested run doesn't move the words the outer runs
    // are using.
    if (stacks.size() == running) stacks.push_back(std::make_unique<uint32_t[]>(kStackWords + kStackGuard));
    uint32_t* stack = stacks[running].get();
    ++running;
    Execute(*r, m, stack, kStackWords, 0);
    --running;
}

// Built-ins run by the callee overwrite the machine's program and stack position; they are put
// back so that the calling built-in can call again from the same place.
void Program::Call(uint32_t handle, Machine& m) const {
    uint32_t* const stack = m.stack;
    const int sp = m.sp, depth = m.depth;
    CallRoutine(handle, m, stack, sp, depth);
    m.program = this;
    m.stack = stack;
    m.sp = sp;
    m.depth = depth;
}

// Applies the same refusals as CallRoutine but sets no flag: after false, the caller can still use
// Call, which reports a failure.
bool Program::FieldCall(uint32_t handle, const Machine& m, int& id, int& index) const {
    const Routine* callee = RoutineAt(static_cast<int>(handle & ~kHandleTag));
    if (!callee || !callee->complete || callee->field < 0 || m.depth >= kMaxDepth || m.nestedTooDeep) return false;
    id = ops_[callee->field].imm2;
    index = ops_[callee->field].imm;
    return true;
}

void Program::CallRoutine(uint32_t handle, Machine& m, uint32_t* stack, int sp, int depth) const {
    const Routine* callee = RoutineAt(static_cast<int>(handle & ~kHandleTag));
    // The mark is not cleared here, so later routine calls fail too, even at a shallow depth. Run
    // starts at depth 0: a call from depth 255 runs at 256, and one from there is refused.
    if (depth >= kMaxDepth) m.nestedTooDeep = true;
    if (!callee || !callee->complete || m.nestedTooDeep) return m.Fail();
    if (callee->field >= 0) {
        ReadFieldOp(m, ops_[callee->field]);  // its one instruction, without entering it
    } else {
        Execute(*callee, m, stack, sp, depth + 1);
    }
    // Both registers carry the result, so a caller that took the callee for
    // the other kind reads it converted.
    if (callee->rule)
        m.fpu = static_cast<int32_t>(m.eax);
    else
        m.eax = static_cast<uint32_t>(RoundToInt(m.fpu));
}

// Threaded dispatch: each instruction jumps straight to the next one's code.
void Program::Execute(const Routine& r, Machine& m, uint32_t* stack, int sp, int depth) const {
    // Indexed by OpKind, so the order must match the enum; the assertion below catches a wrong
    // count but not a swapped pair. kEnter has Leave's label as a filler, since execution begins
    // after the prologue.
    static void* const code[] = {
        &&MovImm, &&Load,      &&Store,     &&PushImm,     &&PushEax,     &&CallEax,    &&AddEsp,
        &&Fstp,   &&Fistp,     &&Fld,       &&Fild,        &&Leave,       &&Leave,      &&XorEax,
        &&OrEax,  &&Jne,       &&Je,        &&ClearFlag,   &&XorFlag,     &&AddEdi,     &&AddEsi,
        &&Field,  &&PushFloat, &&PushField, &&CallBuiltin, &&CallRoutine, &&JumpIfZero, &&JumpIfNonZero,
    };
    static_assert(sizeof code / sizeof code[0] == kJumpIfNonZero + 1);
    // The stack position at entry. Dropping words never goes above it, so a routine can't release
    // its caller's words.
    const int base = sp;
    bool zero = false;
    const Op* op = &ops_[r.first + 1];
// Steps first, then dispatches; JUMP dispatches without stepping, because its target is the
// instruction to run next.
#define NEXT goto* code[(++op)->kind]
#define JUMP                  \
    {                         \
        op = &ops_[op->imm];  \
        goto* code[op->kind]; \
    }
#define PUSH(value)                   \
    {                                 \
        if (sp == 0) return m.Fail(); \
        stack[--sp] = (value);        \
    }
// Publishes where the built-in's arguments begin, so that Call can run a routine below them
// without overwriting them.
#define ENTER_BUILTIN \
    m.program = this; \
    m.stack = stack;  \
    m.sp = sp;        \
    m.depth = depth
    goto* code[op->kind];
MovImm:
    m.eax = static_cast<uint32_t>(op->imm);
    NEXT;
Load:
    m.eax = m.data[op->imm];
    NEXT;
Store:
    m.data[op->imm] = m.eax;
    NEXT;
PushImm:
    PUSH(static_cast<uint32_t>(op->imm));
    NEXT;
PushEax:
    PUSH(m.eax);
    NEXT;
AddEsp:
    sp = sp + op->imm > base ? base : sp + op->imm;
    NEXT;
Fstp:
    m.data[op->imm] = FloatBits(static_cast<float>(m.fpu));
    NEXT;
Fistp:
    m.data[op->imm] = static_cast<uint32_t>(RoundToInt(m.fpu));
    NEXT;
Fld:
    m.fpu = AsFloat(m.data[op->imm]);
    NEXT;
Fild:
    m.fpu = static_cast<int32_t>(m.data[op->imm]);
    NEXT;
XorEax:
    m.eax = 0;
    zero = true;
    NEXT;
OrEax:
    zero = m.eax == 0;
    NEXT;
XorFlag:
    m.eax ^= m.data[1];
    zero = m.eax == 0;
    NEXT;
ClearFlag:
    m.data[1] = 0;
    NEXT;
Jne:
    if (!zero) JUMP;
    NEXT;
Je:
    if (zero) JUMP;
    NEXT;
AddEdi:
    m.eax = kRoutineHandle | (m.eax & ~kHandleTag);
    NEXT;
AddEsi:
    m.eax = kDataHandle | (m.eax & ~kHandleTag);
    NEXT;
CallEax:
    if ((m.eax & kHandleTag) == kRoutineHandle)
        CallRoutine(m.eax, m, stack, sp, depth);
    else if (m.eax < static_cast<uint32_t>(kBuiltinCount) && BuiltinRoutine(static_cast<int>(m.eax))) {
        ENTER_BUILTIN;
        BuiltinRoutine(static_cast<int>(m.eax))(m, stack + sp);
    } else
        m.Fail();
    NEXT;
Field:
    ReadFieldOp(m, *op);
    NEXT;
// Falls through into PushFloat. EAX isn't given the built-in's number as in Field, because the
// next statement overwrites it.
PushField:
    m.fpu = static_cast<float>(ReadField(m, op->imm2, op->imm));
PushFloat:
    // Slot 0 and EAX end up as the separate fstp and mov would leave them, so code that reads
    // either later sees no difference.
    m.data[0] = m.eax = FloatBits(static_cast<float>(m.fpu));
    PUSH(m.eax);
    NEXT;
CallBuiltin:
    if (op->pushes) PUSH(static_cast<uint32_t>(op->imm3));
    m.eax = static_cast<uint32_t>(op->imm);
    if (const ll::rules::Routine fn = BuiltinRoutine(op->imm)) {
        ENTER_BUILTIN;
        fn(m, stack + sp);
    } else
        m.Fail();
    // The words dropped include the one pushed above: with one push and imm2 = 1, sp is back where
    // it was.
    sp = sp + op->imm2 > base ? base : sp + op->imm2;
    NEXT;
CallRoutine:
    CallRoutine(kRoutineHandle | (static_cast<uint32_t>(op->imm) & ~kHandleTag), m, stack, sp, depth);
    NEXT;
JumpIfZero:
    zero = m.eax == 0;
    if (zero) JUMP;
    NEXT;
JumpIfNonZero:
    zero = m.eax == 0;
    if (!zero) JUMP;
    NEXT;
Leave:
    return;
#undef NEXT
#undef JUMP
#undef PUSH
#undef ENTER_BUILTIN
}

}  // namespace ll::rules
