// The market breadth library's own progress state and string table: one
// cancel flag for its dialog, and the numbered texts its computation logs.
#pragma once

#include "series/progress/modelessdlg.h"

struct Ormbak {
    static ll::ProgressLibrary state;
};

// The numbers of the library's texts.
enum OrmbakText : int {
    kTextNoData = 1,           // "Ticker %s has no data."
    kTextTickerOpen = 2,       // "Error opening Ticker file %s"
    kTextInactive = 3,         // "Market  %s is inactive.  Unable to compute."
    kTextNoBreadthSymbol = 4,  // "Error cannot find breadth symbol %s for market %s"
    kTextCancelQuestion = 5,
    kTextNoMemory = 6,
    kTextMasterOpen = 7,
    kTextNoWindow = 8,
    kTextReadOnly = 9,        // "Market %s is read only.  Unable to compute."
    kTextMarketOpen = 11,     // "Error opening Market  file %s"
    kTextListOpen = 12,       // "Unable to open List %s for Market %s"
    kTextNoActive = 13,       // "%s has no active stocks."
    kTextSymbolMissing = 14,  // "Breadth Symbol %s for Market %s not found."
    kTextNotUniverse = 15,    // "Breadth Symbol %s for Market %s is not a List, Group, or Sector."
    kTextTempList = 16,       // "Unable to open tempory List %s for Market %s"
    kTextNotInList = 17,      // "Symbol %s was not in any List  for Market %s"
    kTextNoListStocks = 18,   // "%s %s has no active stocks in any  List."
    kTextCannotCompute = 19,  // "Unable to compute market %s."
};
