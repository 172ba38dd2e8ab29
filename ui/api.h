// The export mark of tovui, the shared user interface: the classes and
// functions that the programs and the other interface libraries call carry it.
#pragma once

#include "platform/base/export.h"

#define TOVUI_API LL_EXPORT
