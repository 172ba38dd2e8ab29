// The export mark of hablen32, the ticker-task framework: the suite's classes
// and functions that other deliverables call carry it.
#pragma once

#include "platform/base/export.h"

#define HABLEN32_API LL_EXPORT
