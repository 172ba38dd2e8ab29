// The data CD of mkdemo --cd: a master table and one data file a ticker in
// one folder, names in upper case as on a CD. Every tenth stock is one of
// the demo database of the same options (so the CD holds some tickers the
// demo has); the others come from a plan of another seed, spread over
// several exchanges' codes, with their warrants and a few mutual funds.
#pragma once

#include "tools/mkdemo/days.h"
#include "tools/mkdemo/options.h"

#include <string>

// Writes through a scratch suite home of its own, which it removes again;
// the caller's home and settings are not touched. False with a reason.
bool WriteDemoCd(const DemoOptions& options, const DemoDays& days, std::string& error);
