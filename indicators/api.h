// The export mark of pelmar32, the indicator library: the suite's classes and
// functions that other deliverables call carry it.
#pragma once

#include "platform/base/export.h"

#define PELMAR32_API LL_EXPORT
