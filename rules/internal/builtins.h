// The built-in function table: 57 entries, the first five internal (the
// operators, the field read, the date test). "_andop[]" has no routine; a
// call of it gives 0 with the invalid flag.
#pragma once

#include "rules/api.h"

#include "rules/internal/machine.h"
#include "rules/rtt.h"

namespace ll::rules {

inline constexpr int kBuiltinCount = 57;
inline constexpr int kInternalBuiltins = 5;
enum BuiltinIndex : int { kMathOp = 0, kLogicalOp = 1, kGetFieldVal = 2, kAndOp = 3, kValidDate = 4 };
inline constexpr char kOptional = char(0x80);

BREVIL_API extern RTTBuiltin g_builtins[kBuiltinCount];

// The routine of an entry, null when it has none.
inline Routine BuiltinRoutine(int index) { return reinterpret_cast<Routine>(g_builtins[index].handler); }

}  // namespace ll::rules
