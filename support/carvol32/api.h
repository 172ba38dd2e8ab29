// The export mark of carvol32, the application manager: the suite's classes
// and functions that other deliverables call carry it.
#pragma once

#include "platform/base/export.h"

#define CARVOL32_API LL_EXPORT
