// The records a backward derivation reads, copied once.
#include "indicators/internal/cumulative.h"

namespace ll {

RecordWindow::RecordWindow(Ticker* ticker, int low, int high) : low_(low), step_(ticker->isWeekly() ? 5 : 1) {
    VPriceArray& prices = ticker->GetPriceArray();
    records_.reserve(high < low ? 0 : (high - low) / step_ + 1);
    for (int day = low; day <= high; day += step_) records_.push_back(prices[static_cast<short>(day)]);
}

}  // namespace ll
