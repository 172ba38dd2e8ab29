// The fundamentals dialog: one ticker's values under the current strategy
// (the strategy, the ticker, the date and overall rating, a line per field
// with its value, order and rank), which it can print through the viewer.
#pragma once

#include "fundamentals/displayedfields.h"
#include "fundamentals/library.h"
#include "platform/winmsg/window.h"

// The dialog's control ids; its controls carry them as their object names.
enum FundamentalsDlgControl : int {
    IDC_FUND_LIST = 1000,
    IDC_FUND_DATE_LINE = 1001,
    IDC_FUND_HEADINGS = 1002,
    IDC_FUND_HELP = 1003,
    IDC_FUND_TICKER = 1005,
    IDC_FUND_PRINT = 1007,
};

// Loads the symbol's values and shows them over the owner; nonzero when the
// dialog ended with OK, 0 also when the values cannot be held in memory.
GORLAN32_API int ViewFundamentalsDlg(HWND owner, const char* symbol);
// Shows the values of an object the caller has loaded and keeps.
GORLAN32_API int ViewFundamentalsDlg(HWND owner, DisplayedFields* fields);
