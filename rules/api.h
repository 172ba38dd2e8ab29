// The export mark of brevil, the rule language: the suite's functions that
// other deliverables call carry it.
#pragma once

#include "platform/base/export.h"

#define BREVIL_API LL_EXPORT
