// The process-wide state of the indicator library (the custom list of the
// registry, the preference objects and selection sets) is read from the suite
// home on first use. A process that points the suite home (TOV_HOME)
// elsewhere forgets it here, so the next use reads the new home's files.
#pragma once

#include "indicators/indicator.h"

PELMAR32_API void AttachIndicatorLibrary();
