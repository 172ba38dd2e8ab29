// The export mark of mosket32, the market data model: the suite's classes and
// functions that other deliverables call carry it.
#pragma once

#include "platform/base/export.h"

#define MOSKET32_API LL_EXPORT
