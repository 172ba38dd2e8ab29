// The symbols of the task dialogs: typed ones cleaned as the suite cleans
// them (blanks gone, items over 8 characters dropped) and opened one by one
// to find the first the dialog refuses, and the master list's symbols of a
// class.
#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "market/classtype.h"

class Ticker;

// The edit's text (at most 900 characters), cleaned.
std::string CleanSymbols(const QString& typed);

// Opens each symbol in the mode without error boxes and asks refusal about
// it (null: not found); the first non-empty answer, else "".
std::string FirstRefusal(const std::string& symbols, int mode,
                         const std::function<std::string(const std::string& symbol, Ticker* ticker)>& refusal);

// The master list's symbols of the class in ticker order (none when the
// master list cannot be opened).
std::vector<std::string> MasterSymbolsOfClass(ClassType type);
