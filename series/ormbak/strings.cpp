// The library's string table and its progress state (the cancel flag starts
// clear; every new dialog clears it again).
#include "series/ormbak/library.h"

namespace {

// Pairs each text number with its format and publishes the table through the library's progress
// state. The arguments fill the %s places by position, so kTextCannotCompute takes one string and
// kTextNoListStocks two, the kind of universe and then its symbol. Changing the number or order of
// places in a text means changing the calls that log it.
const ll::MessageText kStrings[] = {
    {kTextNoData, "Ticker %s has no data."},
    {kTextTickerOpen, "Error opening Ticker file %s"},
    {kTextInactive, "Market  %s is inactive.  Unable to compute."},
    {kTextNoBreadthSymbol, "Error cannot find breadth symbol %s for market %s"},
    {kTextCancelQuestion, "Some of your Market files have not yet been updated.\nDo you still wish to cancel?"},
    {kTextNoMemory, "Could not allocate memory for computations"},
    {kTextMasterOpen, "Error opening Master List."},
    {kTextNoWindow, "Failed to create window"},
    {kTextReadOnly, "Market %s is read only.  Unable to compute."},
    {kTextMarketOpen, "Error opening Market  file %s"},
    {kTextListOpen, "Unable to open List %s for Market %s"},
    {kTextNoActive, "%s has no active stocks."},
    {kTextSymbolMissing, "Breadth Symbol %s for Market %s not found."},
    {kTextNotUniverse, "Breadth Symbol %s for Market %s is not a List, Group, or Sector."},
    {kTextTempList, "Unable to open tempory List %s for Market %s"},
    {kTextNotInList, "Symbol %s was not in any List  for Market %s"},
    {kTextNoListStocks, "%s %s has no active stocks in any  List."},
    {kTextCannotCompute, "Unable to compute market %s."},
};

}  // namespace

// The row count is worked out from the array, so an added text needs no second edit here.
ll::ProgressLibrary Ormbak::state = {0, kStrings, sizeof kStrings / sizeof kStrings[0]};
