// Split and distribution adjustment of a ticker's stored history. CompSplit
// rescales every day before a split; CompDistribution keeps a mutual fund's
// open, low and close adjusted for its cash distributions while its high
// holds the unadjusted price and a distribution day's volume the amount x
// 1000. A run that meets an I/O error returns 0 and records no event.
#pragma once

#include "series/beltro/api.h"

#include "platform/winmsg/window.h"

class Ticker;

// What both adjustments hold: the ticker, whether it is theirs to close, the
// event's day and value, and the owner of the group recomputation's dialog.
class BELTRO32_API TickerAdjustment {
public:
    TickerAdjustment(const TickerAdjustment&) = delete;
    TickerAdjustment& operator=(const TickerAdjustment&) = delete;

    // Nonzero when there is no usable ticker.
    int isBad() const { return ticker == nullptr; }
    // Writes the history back and recomputes, from the event's day to the
    // last business day, every group above the ticker in every user list;
    // the group computation's result, 0 without a ticker.
    int RedoGroups();

    Ticker* ticker = nullptr;  // null when unusable
    int owned = 0;             // 1 when this object opened the ticker and closes it
    short date;                // business day of the event; 0x8000 for none
    float value;               // split ratio, or distribution amount per share
    HWND owner;

protected:
    // Opens the symbol read/write (class from the master list).
    TickerAdjustment(HWND owner, const char* symbol, short date, float value);
    // Borrows an open ticker; a null or bad one leaves the object unusable.
    TickerAdjustment(HWND owner, Ticker* ticker, short date, float value);
    ~TickerAdjustment();
};

class BELTRO32_API CompSplit : public TickerAdjustment {
public:
    CompSplit(HWND owner, const char* symbol, short date, float ratio);
    CompSplit(HWND owner, Ticker* ticker, short date, float ratio);

    // Divides every price before the split day by the ratio (new shares per
    // old share) and multiplies volumes by it, fixes the split day's open,
    // and records the split (day, 1 / ratio). 1 when done; 0 and nothing
    // changed without a ticker or for a ratio that is not a positive finite
    // number; 0 and no split recorded after an I/O error.
    int DoIt();
};

class BELTRO32_API CompDistribution : public TickerAdjustment {
public:
    CompDistribution(HWND owner, const char* symbol, short date, float amount);
    CompDistribution(HWND owner, Ticker* ticker, short date, float amount);

    // With a day and an amount that is not negative, stores amount x 1000
    // (rounded) in that day's volume; records the event; then walks from the
    // last day back to the first applying (undo 0) or removing (undo nonzero)
    // the factor of the distributions after each day. 1 when done; 0 without
    // a ticker, or (with nothing recorded) after an I/O error.
    int DoIt(int undo);
};
