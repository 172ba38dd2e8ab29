// The fundamentals library's own progress state and string table: one cancel
// flag shared by every progress dialog of this library, and the numbered
// texts the rating logs and shows.
#pragma once

#include "series/progress/modelessdlg.h"

struct Gorlan {
    static ll::ProgressLibrary state;
};

// The numbers of the library's texts.
enum GorlanText : int {
    kTextTickerOpen = 2,  // "Error opening Ticker file %s"
    kTextMasterOpen = 7,
    kTextCriteriaOpen = 11,
    kTextNoDataBox = 12,
    kTextNoList = 13,
    kTextListMissingBox = 14,
    kTextWorkFile = 15,
    kTextCancelQuestion = 16,
    kTextDataOpen = 17,
    kTextListMissing = 18,     // "User List %s  was not found ..."
    kTextInactiveTicker = 21,  // ticker
    kTextInactiveGroup = 22,   // "Group" or "Sector", ticker
    kTextNoFields = 23,        // ticker
    kTextNoCriteria = 24,
    kTextMissingValue = 25,  // ticker
    kTextNoData = 27,
    kTextReportList = 28,  // list name
    kTextReport = 29,      // report path
    kTextStocksOnly = 30,
};
