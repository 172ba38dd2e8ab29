// What the built-ins share: their arguments as the code pushed them, their
// results, and the rules and user-defined functions they run at a day
// through the executor's one entry (so its depth limit holds).
#pragma once

#include "rules/internal/executor.h"
#include "rules/internal/machine.h"
#include "rules/internal/state.h"

namespace ll::rules {

inline int32_t Int(const uint32_t* args, int k) { return static_cast<int32_t>(args[k]); }
inline float Number(const uint32_t* args, int k) { return AsFloat(args[k]); }

// The results: a number on the floating-point register (single precision),
// an integer, truth value or date (sign-extended) in EAX.
inline void GiveNumber(Machine& m, double value) { m.fpu = static_cast<float>(value); }
inline void GiveInteger(Machine& m, int32_t value) { m.eax = static_cast<uint32_t>(value); }

// Runs the rule or function of a handle with the rule date at the day.
inline int RuleAt(Machine& m, uint32_t handle, int day) {
    Run().ruleDate = static_cast<short>(day);
    if (!m.program) return m.Fail(), 0;
    m.program->Call(handle, m);
    return static_cast<int32_t>(m.eax);
}
inline float UdfAt(Machine& m, uint32_t handle, int day) {
    Run().ruleDate = static_cast<short>(day);
    if (!m.program) return m.Fail(), 0.0f;
    m.program->Call(handle, m);
    return static_cast<float>(m.fpu);
}

}  // namespace ll::rules
