// The export mark of drumel32, the file, log and broadcast-message services:
// the suite's classes and functions that other deliverables call carry it.
#pragma once

#include "platform/base/export.h"

#define DRUMEL32_API LL_EXPORT
