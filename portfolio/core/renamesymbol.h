// Renaming a ticker carries the new symbol into every position of every
// listed account's portfolio file. Failures are silent: a list or file that
// cannot be opened, or is not of this format, is passed over unchanged.
#pragma once

#include "portfolio/core/coreapi.h"

// Writes newSymbol (at most 8 characters and its NUL) over the ticker of
// each record whose ticker is exactly oldSymbol, record by record in place;
// a short write ends that file. An empty oldSymbol renames nothing.
SULVIK32CORE_API void ReplaceSymbolInPortfolios(const char* oldSymbol, const char* newSymbol);
