// Ticker's field access. Setters cut texts at their width and always
// terminate them; which setters need a writable mode and which mark the
// ticker dirty (so that closing rewrites the master entry) is fixed per field.
#include "market/ticker.h"

#include "market/calendar.h"
#include "market/paths.h"
#include "market/tickerfile.h"
#include "platform/base/fixedtext.h"
#include "platform/profile/profile.h"

namespace {

bool Writable(int mode) { return mode == TICKER_READWRITE || mode == TICKER_CREATE; }

}  // namespace

ClassType Ticker::isA() { return classType; }

void Ticker::SetIsA(ClassType type) {
    if (Writable(mode)) classType = type;
    dirty = 1;
}

const char* Ticker::GetClassNameA() { return ClassToString(isA()); }

// The cache is flushed before its mode changes, then given its offset and skew again for the new
// mode.
void Ticker::SetWeeklyOnly(int weekly) {
    if (mode != TICKER_READ || handle == -1) return;
    prices.Flush();
    prices.WeeklyOnly(weekly);
    prices.set_offset(firstDate);
    prices.set_skew(lastDate);
}

int Ticker::isWeekly() { return prices.isWeekly(); }

// Weekly data is dated by its Friday, with bdaywk counting from 0 for Monday. For a first date of
// 1002 that falls on a Wednesday, 1002 - 2 + 4 gives 1004.
short Ticker::GetFirstData() { return isWeekly() ? static_cast<short>(firstDate - bdaywk(firstDate) + 4) : firstDate; }

void Ticker::SetFirstData(short day) {
    if (mode != TICKER_CREATE) return;
    firstDate = day;
    // The cache locates records relative to this day, so its offset has to move together with
    // firstDate.
    prices.set_offset(day);
    dirty = 1;
}

short Ticker::GetLastData() { return lastDate; }

void Ticker::SetLastData(short day) {
    if (!Writable(mode)) return;
    lastDate = day;
    // In create mode a last date of 1000 sets interday to 999, so SetInterdayDate has to be called
    // after this method or its value is lost.
    if (mode == TICKER_CREATE) interdayDate = static_cast<short>(day - 1);
    dirty = 1;
}

short Ticker::GetInterdayDate() { return interdayDate; }

void Ticker::SetInterdayDate(short day) {
    if (Writable(mode)) interdayDate = day;
    dirty = 1;
}

const char* Ticker::GetMarketCode() { return marketCode; }

void Ticker::SetMarketCode(const char* code) {
    ll::CopyText(marketCode, code);
    dirty = 1;
}

const char* Ticker::GetDescription() { return description; }

void Ticker::SetDescription(const char* text) {
    ll::CopyText(description, text);
    dirty = 1;
}

const char* Ticker::GetName() { return symbol; }

void Ticker::SetName(const char* name) {
    ll::CopyText(symbol, name);
    dirty = 1;
}

const char* Ticker::GetRSTicker() { return rsTicker; }

// Leaves dirty alone, as FillMasterRecord copies no such field into the master record.
void Ticker::SetRSTicker(const char* name) { ll::CopyText(rsTicker, name); }

const char* Ticker::GetRSMarket() {
    if (rsMarket[0]) return rsMarket;
    // One buffer serves all tickers: the next call that falls back overwrites the text returned
    // earlier, so a caller that keeps it must copy it. It holds eight characters and the
    // terminator.
    static char fallback[9];
    GetPrivateProfileString("Dorvan", "RSIndex", "SPX", fallback, sizeof fallback, GetProfileName());
    return fallback;
}

void Ticker::SetRSMarket(const char* name) { ll::CopyText(rsMarket, name); }

const char* Ticker::GetUserCode() { return userCode; }

void Ticker::SetUserCode(const char* code) {
    ll::CopyText(userCode, code);
    dirty = 1;
}

// Any letter other than 'A' counts as inactive.
int Ticker::isActive() { return status == 'A'; }

void Ticker::SetActiveStatus(int active) {
    status = active ? 'A' : 'I';
    dirty = 1;
}

const char* Ticker::GetCusip() { return cusip; }

void Ticker::SetCusip(const char* text) {
    ll::CopyText(cusip, text);
    dirty = 1;
}

int Ticker::GetStoreType() { return storeType; }

// The type fixes the record size, 16 bytes for 'D' but 20 for '4' before open interest, so
// changing it on a file with records would shift every record after the first.
void Ticker::SetStoreType(char type) {
    if (mode == TICKER_CREATE) storeType = type;
}

int Ticker::GetDisplayType() { return displayType; }

void Ticker::SetDisplayType(char type) { displayType = type; }

// The extra attribute is added to the result alone; the stored attributes stay as the class set
// them.
int Ticker::GetAttributes() { return classType == ctMutualFund && isWeekly() ? attributes + ATTR_HIGHLOW : attributes; }

int Ticker::HasOptions() { return options == 'Y'; }

void Ticker::SetOptions(int on) {
    if (!Writable(mode) || !CanHaveOptions()) return;
    options = on ? 'Y' : 'N';
    dirty = 1;
}

int Ticker::CanHaveOptions() {
    return classType == ctStock || classType == ctWarrant || classType == ctIndex || classType == ctFutures;
}

int Ticker::IsReadOnly() { return mode == TICKER_READ; }

int Ticker::isBad() { return bad; }

void Ticker::GetSplitInfo(short* date, float* ratio) {
    // The split block is read on first demand, -1 being the mark that Reset leaves.
    if (splitDate == -1) ReadSplitInfo();
    if (date) *date = static_cast<short>(splitDate);
    if (ratio) *ratio = splitRatio;
}

void Ticker::SetSplitInfo(short date, float ratio) {
    splitDate = date;
    splitRatio = ratio;
    // A date below 1 changes the fields in memory only, and -1 makes the next GetSplitInfo read
    // the file again.
    if (date >= 1) WriteSplitInfo();
}

// A null ticker gives the day back unchanged. In weekly mode the lower bound is the Friday from
// GetFirstData, not the raw first date.
short nAgo(Ticker* ticker, short day, int n) {
    if (!ticker) return day;
    return nAgo(ticker->isWeekly(), day, n, ticker->GetFirstData());
}

short nAhead(Ticker* ticker, short day, int n) {
    if (!ticker) return day;
    // The upper bound is the stored last date in both modes; unlike the first date, it is not
    // moved to a Friday.
    return nAhead(ticker->isWeekly(), day, n, ticker->GetLastData());
}
