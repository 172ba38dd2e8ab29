// The export mark of the fundamentals library: the suite's classes and
// functions that other deliverables call carry it.
#pragma once

#include "platform/base/export.h"

#define GORLAN32_API LL_EXPORT
