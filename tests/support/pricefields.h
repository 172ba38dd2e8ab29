// The tests' own field list for the rule language, over a ticker's price
// records: [Open] [High] [Low] [Close] (indicator 0) and a ten-day [ST MA]
// (indicator 1); fundamentals [EPS] 2.5 and [PE] without a value.
#pragma once

#include "market/ticker.h"
#include "rules/fields.h"

#include <cfloat>
#include <vector>

namespace lltest {

// Offers the rule language a fixed set of field names and works out their values from a ticker's
// price records. The id and index listed with a name are the ones the value methods switch on, so
// the lists and those methods must change together. The library handle is the nested struct behind
// an opaque pointer; it carries just the ticker, which has to be set before an indicator value is
// asked for.
class PriceFields : public ll::RuleFieldSource {
public:
    struct Library {
        Ticker* ticker = nullptr;
    };
    std::vector<ll::RuleField> IndicatorFields() override {
        return {{"Open", 0, 1}, {"High", 0, 2}, {"Low", 0, 3}, {"Close", 0, 4}, {"ST MA", 1, 1}};
    }
    std::vector<ll::RuleField> FundamentalFields() override { return {{"EPS", -1, 7}, {"PE", -1, 8}}; }
    IndicatorLibrary* NewLibrary() override { return reinterpret_cast<IndicatorLibrary*>(new Library); }
    void DeleteLibrary(IndicatorLibrary* library) override { delete reinterpret_cast<Library*>(library); }
    void SetTicker(IndicatorLibrary* library, Ticker* ticker) override { lib(library)->ticker = ticker; }
    Ticker* GetTicker(IndicatorLibrary* library) override { return lib(library)->ticker; }
    int IsSelectable(IndicatorLibrary*, int id) override { return id == 0 || id == 1; }
    float IndicatorValue(IndicatorLibrary* library, int id, short day, int index) override {
        VPriceArray& prices = lib(library)->ticker->GetPriceArray();
        if (id == 1) {
            // The mean of the day and the nine before it: day 100 averages the closes of days 91
            // to 100.
            float sum = 0;
            for (int i = 0; i < 10; ++i) sum += prices[static_cast<short>(day - i)].close;
            return sum / 10;
        }
        const tagPriceData& r = prices[day];
        // The index counts from 1 as in the field list, so 4 reads values[3], the close.
        const float values[] = {r.open, r.high, r.low, r.close};
        return values[index - 1];
    }
    bool FundamentalValue(const char*, int field, double& value) override {
        if (field != 7 && field != 8) return false;
        // FLT_MAX marks a known field that has no value; false is kept for a field number not in
        // the list.
        value = field == 7 ? 2.5 : static_cast<double>(FLT_MAX);
        return true;
    }
    int FundamentalRank(const char*) override { return -1; }
    void DropFundamentals() override {}

private:
    static Library* lib(IndicatorLibrary* library) { return reinterpret_cast<Library*>(library); }
};

}  // namespace lltest
