// The ticker that an adjustment works on, and the recomputation of the
// groups above it once its history has changed.
#include "series/beltro/adjust.h"

#include "market/calendar.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "series/beltro/compgroup.h"

#include <cstring>

TickerAdjustment::TickerAdjustment(HWND ownerWindow, const char* symbol, short day, float amount)
    : date(day), value(amount), owner(ownerWindow) {
    // Error reports stay quiet for this scope; a ticker that opens bad is deleted, and the caller
    // learns of it through isBad.
    QuietErrors quiet;
    Ticker* t = symbol ? GetTicker(symbol, TICKER_READWRITE, ctUndefined) : nullptr;
    if (t && t->isBad()) {
        delete t;
        t = nullptr;
    }
    ticker = t;
    owned = t != nullptr;
}

// owned keeps its default of 0 here, so the destructor leaves a borrowed ticker open and the
// lender must keep it alive.
TickerAdjustment::TickerAdjustment(HWND ownerWindow, Ticker* t, short day, float amount)
    : ticker(t && !t->isBad() ? t : nullptr), date(day), value(amount), owner(ownerWindow) {}

TickerAdjustment::~TickerAdjustment() {
    if (owned) delete ticker;
}

int TickerAdjustment::RedoGroups() {
    if (!ticker) return 0;
    char symbol[9] = {};
    // At most 8 characters are copied into the zeroed 9, so the terminator always remains.
    std::strncpy(symbol, ticker->GetName(), sizeof symbol - 1);
    // The groups are computed from stored history, so pending price changes have to be written out
    // first.
    ticker->GetPriceArray().Flush();
    // An end of kNoDate stands for the last business day, and so does an event day of kNoDate as
    // the start.
    CompGroup groups(owner, CompGroup::Range, date, kNoDate);
    // Parents alone is passed, so the ticker itself is not computed, only the groups above it.
    return groups.ComputeAGroupInAllLists(symbol, CompGroup::Parents);
}

CompSplit::CompSplit(HWND owner, const char* symbol, short date, float ratio)
    : TickerAdjustment(owner, symbol, date, ratio) {}
CompSplit::CompSplit(HWND owner, Ticker* ticker, short date, float ratio)
    : TickerAdjustment(owner, ticker, date, ratio) {}
CompDistribution::CompDistribution(HWND owner, const char* symbol, short date, float amount)
    : TickerAdjustment(owner, symbol, date, amount) {}
CompDistribution::CompDistribution(HWND owner, Ticker* ticker, short date, float amount)
    : TickerAdjustment(owner, ticker, date, amount) {}
