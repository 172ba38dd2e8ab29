// Field values at the rule date for the current library's ticker.
#pragma once

#include "rules/internal/machine.h"

namespace ll::rules {

// An indicator field (id 0 or more) or a fundamental field (id -1, index the
// field number): its value, or 0 with the invalid flag without a usable
// library; a fundamental without a value reads -99999.
double ReadField(Machine& machine, int id, int index);

}  // namespace ll::rules
