// Taking a run of records out of a ticker's cache and putting it back. Both
// stop at the first I/O error the ticker reports, which the caller then sees.
#include "series/beltro/internal/history.h"

#include "market/ticker.h"

bool ReadHistory(Ticker& ticker, short first, short last, std::vector<tagPriceData>& records) {
    records.clear();
    VPriceArray& prices = ticker.GetPriceArray();
    for (int day = first; day <= last && !ticker.isBad(); ++day) records.push_back(prices[static_cast<short>(day)]);
    return !ticker.isBad();
}

bool WriteHistory(Ticker& ticker, short first, const std::vector<tagPriceData>& records) {
    VPriceArray& prices = ticker.GetPriceArray();
    for (size_t i = 0; i < records.size() && !ticker.isBad(); ++i)
        prices[static_cast<short>(first + static_cast<int>(i))] = records[i];
    if (!ticker.isBad()) prices.Flush();
    return !ticker.isBad();
}
