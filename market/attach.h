// The work the library does when it is loaded: the data paths, the date
// settings and the colours are read from the suite profile, and the file
// services report their failures to the user.
#pragma once

#include "market/api.h"

// Runs that work again, for a process that has just pointed the suite home
// (TOV_HOME) elsewhere.
MOSKET32_API void AttachMarketLibrary();
