// BreadthRequest: which markets' breadth to compute and over which days, as
// the breadth dialogs fill it and the master-list view runs it.
#pragma once

#include <string>

struct BreadthRequest {
    int allMarkets = 0;   // 1: every market with computed breadth; 0: those listed
    std::string markets;  // ';'-separated market symbols, no trailing ';'
    int mode = 2;         // 0 recompute all dates, 1 a range of dates, 2 from the last date of data
    short firstDate = 0;  // business days; used in mode 1
    short lastDate = 0;
};
