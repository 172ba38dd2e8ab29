// The export mark of flinto, the real-time feed library: the suite's classes
// and functions that other deliverables call carry it.
#pragma once

#include "platform/base/export.h"

#define FLINTO_API LL_EXPORT
