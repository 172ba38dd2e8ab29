// The comparison of the relative-strength indicators: opened for one block
// and closed after it.
#include "indicators/internal/relprice.h"

#include "platform/suiteio/files.h"

#include <algorithm>

namespace ll {

// Expresses a ticker's close relative to a comparison's, scaled so that the first common day reads
// 100. OpenComparison fills the RelativePrice that At reads, and its result must go to
// CloseComparison. With closes 50 and 25 on the first day base is 2, so 60 and 24 later give 125.
float RelativePrice::At(short day) const {
    const float c = comparison->GetPriceArray()[day].close;
    if (!(c > 0)) return 100;
    return 100 * (ticker->GetPriceArray()[day].close / c) / base;
}

Ticker* OpenComparison(Ticker* ticker, const char* symbol, RelativePrice& relative) {
    TOV_SetAutoLibErrors(0);
    Ticker* comparison = GetTicker(symbol, TICKER_READ, ctUndefined);
    TOV_SetAutoLibErrors(1);
    if (!comparison) return nullptr;
    if (comparison->isBad()) {
        delete comparison;
        return nullptr;
    }
    comparison->SetWeeklyOnly(ticker->isWeekly());
    relative = {ticker, comparison, ticker->isWeekly() ? 5 : 1,
                std::max(ticker->GetFirstData(), comparison->GetFirstData()), 1};
    const float t = ticker->GetPriceArray()[relative.first].close;
    const float c = comparison->GetPriceArray()[relative.first].close;
    // If either close is not positive, base stays 1 and At gives 100 times the plain ratio.
    if (t > 0 && c > 0) relative.base = t / c;
    return comparison;
}

void CloseComparison(Ticker* comparison) {
    comparison->GetPriceArray().Flush();
    delete comparison;
}

}  // namespace ll
