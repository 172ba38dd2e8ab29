// The export mark of tovversion, the version-block library: the suite's
// classes and functions that other deliverables call carry it.
#pragma once

#include "platform/base/export.h"

#define TOVVERSION_API LL_EXPORT
