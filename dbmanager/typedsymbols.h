// The typed symbols of the task dialogs: cleaned as the suite cleans them
// (blanks gone, items over 8 characters dropped) and opened one by one to
// find the first the dialog refuses.
#pragma once

#include <QString>

#include <functional>
#include <string>

class Ticker;

// The edit's text (at most 900 characters), cleaned.
std::string CleanSymbols(const QString& typed);

// Opens each symbol in the mode without error boxes and asks refusal about
// it (null: not found); the first non-empty answer, else "".
std::string FirstRefusal(const std::string& symbols, int mode,
                         const std::function<std::string(const std::string& symbol, Ticker* ticker)>& refusal);
