// Where the rule language reads its fields: the indicator library (its
// registry's value names, the bound ticker, the values) and the displayed
// fundamentals. The library that provides them installs a source; until one
// is installed a rule set has no fields and nothing can be bound.
#pragma once

#include "rules/rtt.h"

#include <string>
#include <vector>

namespace ll {

struct RuleField {
    std::string name;  // without brackets
    int id;            // indicator registry index, -1 for a fundamental field
    int index;         // 1-based value name position, or the fundamental field number
};

class RuleFieldSource {
public:
    virtual ~RuleFieldSource() = default;

    // The indicator and then the fundamental fields, in registry and display order.
    virtual std::vector<RuleField> IndicatorFields() = 0;
    virtual std::vector<RuleField> FundamentalFields() = 0;

    // Indicator libraries: made, bound to a ticker (not owned), deleted.
    virtual IndicatorLibrary* NewLibrary() = 0;
    virtual void DeleteLibrary(IndicatorLibrary* library) = 0;
    virtual void SetTicker(IndicatorLibrary* library, Ticker* ticker) = 0;
    virtual Ticker* GetTicker(IndicatorLibrary* library) = 0;

    // Whether the indicator may be read for the library's ticker, and its
    // value at a business day (the indicator's SetDate(0, day), then GetValue).
    virtual int IsSelectable(IndicatorLibrary* library, int id) = 0;
    virtual float IndicatorValue(IndicatorLibrary* library, int id, short day, int index) = 0;
    // The same at each of count days in turn, into out.
    virtual void IndicatorValues(IndicatorLibrary* library, int id, const short* days, int count, int index,
                                 float* out) {
        for (int k = 0; k < count; ++k) out[k] = IndicatorValue(library, id, days[k], index);
    }

    // The displayed fundamental field of a ticker; false when no field has the
    // number. A field without a value holds the largest float.
    virtual bool FundamentalValue(const char* ticker, int field, double& value) = 0;
    // The ticker's overall fundamental rating; -1 when it has none.
    virtual int FundamentalRank(const char* ticker) = 0;
    // Drops the fundamentals read so far (at each compile and unbind).
    virtual void DropFundamentals() = 0;
};

// Installs the source (null puts the library's own back); the caller keeps
// ownership. Unbinds the ticker first.
BREVIL_API void SetRuleFieldSource(RuleFieldSource* source);

}  // namespace ll
