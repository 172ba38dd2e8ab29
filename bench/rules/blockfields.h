// A field source over blocks computed in advance: [Open] [High] [Low]
// [Close] and a ten-day [ST MA] of every benchmark ticker, by business day.
#pragma once

#include "rules/fields.h"

#include <map>
#include <string>
#include <vector>

namespace rulesbench {

class BlockFields : public ll::RuleFieldSource {
public:
    // Computes the blocks of a ticker (all its days).
    void Compute(Ticker* ticker);

    std::vector<ll::RuleField> IndicatorFields() override;
    std::vector<ll::RuleField> FundamentalFields() override { return {}; }
    IndicatorLibrary* NewLibrary() override;
    void DeleteLibrary(IndicatorLibrary* library) override;
    void SetTicker(IndicatorLibrary* library, Ticker* ticker) override;
    Ticker* GetTicker(IndicatorLibrary* library) override;
    int IsSelectable(IndicatorLibrary*, int id) override { return id == 0 || id == 1; }
    float IndicatorValue(IndicatorLibrary* library, int id, short day, int index) override;
    bool FundamentalValue(const char*, int, double&) override { return false; }
    int FundamentalRank(const char*) override { return -1; }
    void DropFundamentals() override {}

private:
    struct Blocks {
        short first = 0;
        std::vector<float> values[5];  // open, high, low, close, moving average
    };
    struct Library {
        Ticker* ticker = nullptr;
        const Blocks* blocks = nullptr;
    };
    std::map<Ticker*, Blocks> blocks_;
};

}  // namespace rulesbench
