// The library's string table, texts as the suite wrote them (the spelling
// and the double blanks included), and its progress state.
#include "fundamentals/internal/texts.h"

namespace {

// Supplies the numbered texts that the rating's LogMessage<Gorlan> calls refer to, through one
// static state. The %s places must match the arguments of each call in number and order:
// kTextInactiveGroup takes the kind and then the ticker, while kTextNoCriteria takes none. Each
// row carries its own number, so gaps in the numbering need no filler rows.
const ll::MessageText kStrings[] = {
    {kTextTickerOpen, "Error opening Ticker file %s"},
    {kTextMasterOpen, "Error opening Master List."},
    {kTextCriteriaOpen, "Unable to open your Fundamental Criteria File!"},
    {kTextNoDataBox,
     "You do not have a Fundamental Data! \nYou first must download or import fundamental\n"
     "data to rank your Fundamental Data."},
    {kTextNoList, "No User List entered to rank fundamentals."},
    {kTextListMissingBox, "User List was not found to Rank Fundamentals."},
    {kTextWorkFile, "Unable to open a rank work file."},
    {kTextCancelQuestion, "The Ranking of your fundamental data is not complete.\nDo you still wish to cancel?"},
    {kTextDataOpen, "Unable to open your fundamental data file."},
    {kTextListMissing, "User List %s  was not found to Rank Fundamentals."},
    {kTextInactiveTicker, "Ticker %s is inactive.  Ignored for ranking."},
    {kTextInactiveGroup, "%s  %s inactive.  Tickers beneath it ignored for ranking."},
    {kTextNoFields, "Ticker %s has no fundamental fields for ranking."},
    {kTextNoCriteria, "No selected fields have rank criterea for ranking."},
    {kTextMissingValue, "Ticker %s has field with NA or no Rank . Fundamental Rating not computed"},
    {kTextNoData, "No  Fundamental Data! Unable to Rerank."},
    {kTextReportList, "Unable to open Report List %s."},
    {kTextReport, "Unable to open Fundamental Report %s."},
    {kTextStocksOnly, "Fundamental data is only available for stocks."},
};

}  // namespace

// The row count is computed from the array, so an added row is counted by itself; the array is
// static, so the pointer stays valid throughout the run.
ll::ProgressLibrary Gorlan::state = {0, kStrings, sizeof kStrings / sizeof kStrings[0]};
