// A run of a ticker's daily records taken out of its price cache and put
// back whole, so an adjustment can learn of a read error before it changes
// anything.
#pragma once

#include "market/pricearray.h"

#include <vector>

class Ticker;

// The records of business days [first, last] (none when last < first);
// false when the ticker reported an I/O error.
bool ReadHistory(Ticker& ticker, short first, short last, std::vector<tagPriceData>& records);
// Puts the records back from day `first` on and writes them to the file;
// false when the ticker reported an I/O error.
bool WriteHistory(Ticker& ticker, short first, const std::vector<tagPriceData>& records);
