// IFF(: the rule decides which one of the two functions runs.
#include "rules/internal/calls.h"
#include "rules/internal/routines.h"

namespace ll::rules {

void Iff(Machine& m, const uint32_t* a) {
    const short day = Run().ruleDate;
    const uint32_t chosen = RuleAt(m, a[0], day) != 0 ? a[1] : a[2];
    GiveNumber(m, UdfAt(m, chosen, Run().ruleDate));
}

}  // namespace ll::rules
