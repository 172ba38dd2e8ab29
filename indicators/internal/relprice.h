// The relative price of the relative-strength indicators: the ticker's close
// over its comparison's, scaled so the first common day reads 100.
#pragma once

#include "market/ticker.h"

namespace ll {

struct RelativePrice {
    Ticker* ticker;
    Ticker* comparison;
    int step;     // 5 weekly, else 1
    short first;  // the later of the two first data days
    float base;   // the close ratio of that day, 1 when either close is not positive

    // 100 x (close / comparison close) / base; 100 when the comparison's close is not positive.
    float At(short day) const;
    bool IsHoliday(short day) const { return ticker->GetPriceArray()[day].weekday == 7; }
};

// Opens the comparison read-only without messages and readies the relative
// price, the comparison following the ticker's weekly mode; null when it
// cannot be opened.
Ticker* OpenComparison(Ticker* ticker, const char* symbol, RelativePrice& relative);
// Flushes the comparison's price cache and deletes it.
void CloseComparison(Ticker* comparison);

// Runs compute(relative) with the comparison open; 0 when it cannot be opened.
template <class Compute>
int WithComparison(Ticker* ticker, const char* symbol, Compute compute) {
    RelativePrice relative{};
    Ticker* comparison = OpenComparison(ticker, symbol, relative);
    if (!comparison) return 0;
    const int result = compute(relative);
    CloseComparison(comparison);
    return result;
}

}  // namespace ll
