// What the feed server takes from the suite's database: a symbol's kind,
// description and market code from the master list, and its daily or
// weekly records from its price file.
#pragma once

#include "platform/rtfeed/internal/source.h"

#include <string>
#include <vector>

namespace ll::feed {

// False when the master list does not list the symbol.
bool DescribeListed(const std::string& symbol, SymbolInfo& info, std::string& market);

// The records from the first date to the last, oldest first, holidays with
// weekday code 7; weekly, one record a week. False when the symbol has no
// price file that opens.
bool ReadHistory(const std::string& symbol, bool weekly, SymbolInfo& info, std::vector<tagPriceData>& records);

}  // namespace ll::feed
