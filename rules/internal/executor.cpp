#include "rules/internal/executor.h"

#include "rules/internal/builtins.h"
#include "rules/internal/encoding.h"

#include <cmath>
#include <cstring>

namespace ll::rules {
namespace {

constexpr int kMaxDepth = 256;
constexpr int kStackWords = 65536;
constexpr int kStackGuard = 8;  // words above the top a routine may read as arguments
constexpr int kReservedSlots = 2;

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

}  // namespace

int32_t RoundToInt(double value) {
    const double r = std::nearbyint(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return INT32_MIN;
    return static_cast<int32_t>(r);
}

void Program::Clear() {
    ops_.clear();
    entryOf_.clear();
    routines_.clear();
}

void Program::Decode(const uint8_t* code, int length) {
    Clear();
    entryOf_.assign(static_cast<std::size_t>(length > 0 ? length : 0), -1);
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
            routines_.push_back({index, false, false});
            lastOp.push_back(-1);
        } else if (op.kind == kLeave) {
            routines_[open].complete = true;
            lastOp[open] = index;
            open = -1;
        } else if (op.kind == kJe || op.kind == kJne) {
            if (op.imm < 0 || op.imm > length - pos - n) break;
            jumps.push_back({index, pos + n + op.imm, open});
        }
        ops_.push_back(op);
        pos += n;
    }
    for (const PendingJump& j : jumps) {
        const int target = j.target < static_cast<int>(indexAt.size()) ? indexAt[j.target] : -1;
        if (target < 0 || target > lastOp[j.routine]) {
            routines_[j.routine].complete = false;
            continue;
        }
        ops_[j.op].imm = target;
    }
    for (Routine& r : routines_)
        r.rule = r.first + 1 < static_cast<int>(ops_.size()) && ops_[r.first + 1].kind == kClearFlag;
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
    static uint32_t stack[kStackWords + kStackGuard];
    const Routine* r = RoutineAt(offset);
    if (!r || !r->complete) {
        m.SetInvalid();
        m.eax = 0;
        m.fpu = 0;
        return;
    }
    Execute(*r, m, stack, kStackWords, 0);
}

void Program::Execute(const Routine& r, Machine& m, uint32_t* stack, int sp, int depth) const {
    const int base = sp;
    bool zero = false;
    for (const Op* op = &ops_[r.first + 1];; ++op) {
        switch (op->kind) {
            case kMovImm: m.eax = static_cast<uint32_t>(op->imm); break;
            case kLoad: m.eax = m.data[op->imm]; break;
            case kStore: m.data[op->imm] = m.eax; break;
            case kPushImm:
            case kPushEax:
                if (sp == 0) {  // out of stack: the routine gives up
                    m.SetInvalid();
                    m.eax = 0;
                    m.fpu = 0;
                    return;
                }
                stack[--sp] = op->kind == kPushImm ? static_cast<uint32_t>(op->imm) : m.eax;
                break;
            case kAddEsp:
                sp += op->imm;
                if (sp > base) sp = base;
                break;
            case kFstp: m.data[op->imm] = FloatBits(static_cast<float>(m.fpu)); break;
            case kFistp: m.data[op->imm] = static_cast<uint32_t>(RoundToInt(m.fpu)); break;
            case kFld: m.fpu = AsFloat(m.data[op->imm]); break;
            case kFild: m.fpu = static_cast<int32_t>(m.data[op->imm]); break;
            case kXorEax:
                m.eax = 0;
                zero = true;
                break;
            case kOrEax: zero = m.eax == 0; break;
            case kXorFlag:
                m.eax ^= m.data[1];
                zero = m.eax == 0;
                break;
            case kClearFlag: m.data[1] = 0; break;
            case kJne:
            case kJe:
                if (zero == (op->kind == kJe)) op = &ops_[op->imm] - 1;
                break;
            case kAddEdi: m.eax = kRoutineHandle | (m.eax & ~kHandleTag); break;
            case kAddEsi: m.eax = kDataHandle | (m.eax & ~kHandleTag); break;
            case kCallEax: {
                const uint32_t target = m.eax;
                if ((target & kHandleTag) == kRoutineHandle) {
                    const Routine* callee = RoutineAt(static_cast<int>(target & ~kHandleTag));
                    if (!callee || !callee->complete || depth >= kMaxDepth) {
                        m.SetInvalid();
                        m.eax = 0;
                        m.fpu = 0;
                        break;
                    }
                    Execute(*callee, m, stack, sp, depth + 1);
                    // Both registers carry the result, so a caller that took the
                    // callee for the other kind reads it converted.
                    if (callee->rule)
                        m.fpu = static_cast<int32_t>(m.eax);
                    else
                        m.eax = static_cast<uint32_t>(RoundToInt(m.fpu));
                } else if (target < static_cast<uint32_t>(kBuiltinCount) && BuiltinRoutine(static_cast<int>(target))) {
                    BuiltinRoutine(static_cast<int>(target))(m, stack + sp);
                } else {
                    m.SetInvalid();
                    m.eax = 0;
                    m.fpu = 0;
                }
                break;
            }
            case kEnter:
            case kLeave: return;
        }
    }
}

}  // namespace ll::rules
