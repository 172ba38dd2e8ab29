/*
 * Holds the rule set and run-time state that the rule code shares, and starts each routine on a
 * machine with cleared results.
 */
#include "rules/internal/state.h"

#include "market/ticker.h"
#include "rules/internal/libraryfields.h"

namespace ll::rules {

RuleSet& Rules() {
    static RuleSet set;
    return set;
}

RunTime g_runTime;

RunTime& FirstRun() {
    g_runTime.source = &LibraryFields();
    return g_runTime;
}

void RunRoutine(const Program& program, uint32_t* data, int slots, int offset, Machine& machine) {
    machine.data = data;
    machine.dataSlots = static_cast<uint32_t>(slots);
    // Results of an earlier run on the same machine must not show through.
    machine.eax = 0;
    machine.fpu = 0;
    machine.bound = {};
    program.Run(offset, machine);
}

}  // namespace ll::rules

void ll::SetRuleFieldSource(RuleFieldSource* source) {
    // Unbinding comes first, while the old source is still set, so that it deletes the library it
    // made.
    RTTSetTicker(nullptr);
    ll::rules::Run().source = source ? source : &ll::rules::LibraryFields();
}
