// The export mark of winprofile, the profile library: the suite's classes and
// functions that other deliverables call carry it.
#pragma once

#include "platform/base/export.h"

#define WINPROFILE_API LL_EXPORT
