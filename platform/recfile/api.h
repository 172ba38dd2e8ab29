// The export mark of nibdex32, the record-file library: the suite's classes
// and functions that other deliverables call carry it.
#pragma once

#include "platform/base/export.h"

#define NIBDEX32_API LL_EXPORT
