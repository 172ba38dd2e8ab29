/*
 * Prices and a rolling average are laid out per ticker as day-indexed columns, so reading a field
 * is a plain array access. Compute must run for a ticker before SetTicker binds a library to it,
 * and IndicatorValue reads through that binding.
 */
#include "bench/rules/blockfields.h"

#include "market/ticker.h"

namespace rulesbench {

void BlockFields::Compute(Ticker* ticker) {
    Blocks& b = blocks_[ticker];
    b.first = ticker->GetFirstData();
    VPriceArray& prices = ticker->GetPriceArray();
    float window[10] = {};
    float sum = 0;
    for (int day = b.first, i = 0; day <= ticker->GetLastData(); ++day, ++i) {
        const tagPriceData& r = prices[static_cast<short>(day)];
        // The slot still holds the close of ten days back, or zero at first, so opening closes of
        // 50 and 60 average 5 and 11.
        sum += r.close - window[i % 10];
        window[i % 10] = r.close;
        for (auto [k, v] : {std::pair{0, r.open}, {1, r.high}, {2, r.low}, {3, r.close}, {4, sum / 10}})
            b.values[k].push_back(v);
    }
}

std::vector<ll::RuleField> BlockFields::IndicatorFields() {
    return {{"Open", 0, 1}, {"High", 0, 2}, {"Low", 0, 3}, {"Close", 0, 4}, {"ST MA", 1, 1}};
}

IndicatorLibrary* BlockFields::NewLibrary() { return reinterpret_cast<IndicatorLibrary*>(new Library); }
void BlockFields::DeleteLibrary(IndicatorLibrary* library) { delete reinterpret_cast<Library*>(library); }

void BlockFields::SetTicker(IndicatorLibrary* library, Ticker* ticker) {
    auto* lib = reinterpret_cast<Library*>(library);
    lib->ticker = ticker;
    // Throws for a ticker not computed; map nodes stay put, so the pointer survives later inserts.
    lib->blocks = &blocks_.at(ticker);
}

Ticker* BlockFields::GetTicker(IndicatorLibrary* library) { return reinterpret_cast<Library*>(library)->ticker; }

float BlockFields::IndicatorValue(IndicatorLibrary* library, int id, short day, int index) {
    const Blocks& b = *reinterpret_cast<Library*>(library)->blocks;
    // Id 0 with index 4 reads column 3, the close; day must lie within the computed days.
    return b.values[id == 1 ? 4 : index - 1][static_cast<std::size_t>(day - b.first)];
}

}  // namespace rulesbench
