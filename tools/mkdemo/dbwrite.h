// Writing the demo into the database through the suite's own classes only:
// tickers through GetTicker and their record cache, markets through Market,
// lists through UserList. So the files are exactly what the suite writes,
// and the master list is made by the tickers as they close.
#pragma once

#include "tools/mkdemo/days.h"
#include "tools/mkdemo/universe.h"
#include "tools/mkdemo/walk.h"

#include <string>
#include <vector>

struct tagMarketData;

// Creates the empty master list in the first equity directory; GetTicker
// opens no ticker without one.
bool CreateMasterList();

// Creates the ticker, sets its header fields and writes the bars that have
// data; its last date is the last of them. False when the ticker cannot be
// made or an I/O error marks it bad.
bool WriteTicker(const TickerInfo& info, const Series& series, const DemoDays& days);

// Records a split in a written ticker's split block (the block is written
// only by a ticker opened read/write, not while it is created).
bool RecordSplit(const std::string& symbol, short businessDay, double ratio);

// Makes the market over its (already written) index ticker and writes one
// breadth record per trading day that has one.
bool WriteMarket(const MarketPlan& market, const std::string& indexSymbol, const std::vector<tagMarketData>& breadth,
                 const DemoDays& days);

// Makes the computed market over its index ticker with its breadth from the
// demo's first day on, none of it computed yet.
bool WriteComputedMarket(const ComputedMarketPlan& market, const std::string& indexSymbol, const DemoDays& days);

// The sector -> group -> stock list and the flat watch list; a stock that
// stopped trading hangs under its group by an inactive link.
bool WriteUserLists(const Universe& universe, std::string& failed);

// True when the master list holds every ticker and market of the plan, each
// with its class, and nothing else; else names the first that is amiss.
bool MasterListComplete(const Universe& universe, std::string& missing);
