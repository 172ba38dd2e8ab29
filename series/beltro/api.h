// The export mark of beltro32, the group, split and distribution library: the
// suite's classes and functions that other deliverables call carry it.
#pragma once

#include "platform/base/export.h"

#define BELTRO32_API LL_EXPORT
