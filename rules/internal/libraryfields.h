// The rule language's own field source: the indicator library's registry,
// libraries and indicators, and the displayed fundamentals of the current
// strategy. It is the source from the library's load on, and again whenever
// the installed one is removed.
#pragma once

#include "rules/api.h"

#include "rules/fields.h"

namespace ll::rules {

BREVIL_API RuleFieldSource& LibraryFields();

}  // namespace ll::rules
