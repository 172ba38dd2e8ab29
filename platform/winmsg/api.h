// The export mark of winmsg, the window-handle and dialog-host library: the
// suite's classes and functions that other deliverables call carry it.
#pragma once

#include "platform/base/export.h"

#define WINMSG_API LL_EXPORT
