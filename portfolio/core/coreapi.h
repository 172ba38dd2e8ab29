// The export mark of the portfolio core. Its record and file code is also
// compiled, as a private copy, into the group computation library, which
// defines SULVIK32CORE_PRIVATE_COPY so that its copy exports nothing.
#pragma once

#include "platform/base/export.h"

#ifdef SULVIK32CORE_PRIVATE_COPY
#define SULVIK32CORE_API
#else
#define SULVIK32CORE_API LL_EXPORT
#endif
