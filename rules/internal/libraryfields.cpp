/*
 * Answers the rule language's field questions by passing them to the indicator library and the
 * displayed fundamentals. The two listing calls build a throwaway object, walk its entries and
 * return plain descriptions. Calls that take a library work on the one the caller hands in and
 * keep nothing between calls. Fundamental reads instead share one held object, which is moved to
 * whichever ticker is asked for and lives until it is dropped.
 */
#include "rules/internal/libraryfields.h"

#include "fundamentals/displayedfields.h"
#include "indicators/library.h"
#include "market/ticker.h"

#include <cstring>
#include <memory>
#include <new>

namespace ll::rules {
namespace {

class Source : public RuleFieldSource {
public:
    std::vector<RuleField> IndicatorFields() override {
        std::vector<RuleField> fields;
        IndicatorLibrary library;
        for (int id = library.GetFirstIndID(0); id >= 0; id = library.GetNextIndID(0)) {
            Indicator* indicator = library.GetIndicator(library.GetIndicatorClass(id));
            const char* const* names = indicator ? indicator->GetValueNames() : nullptr;
            // The name list ends at a null pointer. Indexes count from 1, so the third name of an
            // indicator is listed with index 3.
            for (int k = 0; names && names[k]; ++k) fields.push_back({names[k], id, k + 1});
        }
        return fields;
    }
    std::vector<RuleField> FundamentalFields() override {
        std::vector<RuleField> fields;
        DisplayedFields displayed;
        // An indicator id of -1 tells a fundamental field from an indicator's, whose ids here are
        // never negative.
        for (tagFieldStruct* f = displayed.GetFirstField(); f; f = displayed.GetNextField(f))
            fields.push_back({f->name, -1, f->criteria.fieldnum});
        return fields;
    }
    // Gives null when memory runs out instead of throwing; the caller owns the object until
    // DeleteLibrary.
    IndicatorLibrary* NewLibrary() override { return new (std::nothrow) IndicatorLibrary; }
    void DeleteLibrary(IndicatorLibrary* library) override { delete library; }
    void SetTicker(IndicatorLibrary* library, Ticker* ticker) override { library->SetTicker(ticker); }
    Ticker* GetTicker(IndicatorLibrary* library) override { return library->GetTicker(); }
    int IsSelectable(IndicatorLibrary* library, int id) override { return library->isSelectable(id); }
    float IndicatorValue(IndicatorLibrary* library, int id, short day, int index) override {
        float value;
        // With a count of 1 the call always writes value, 0 if there is no indicator.
        IndicatorValues(library, id, &day, 1, index, &value);
        return value;
    }
    void IndicatorValues(IndicatorLibrary* library, int id, const short* days, int count, int index,
                         float* out) override {
        // The object GetIndicator gives for the id's class.
        Indicator* indicator = count > 0 ? (*library)[id] : nullptr;
        for (int k = 0; k < count; ++k) {
            if (!indicator) {
                out[k] = 0;
                continue;
            }
            // The indicator is moved to the day before that day's value is read, so the order of
            // these two calls matters.
            indicator->SetDate(0, days[k]);
            out[k] = indicator->GetValue(days[k], index);
        }
    }
    // Leaves value untouched when it returns false.
    bool FundamentalValue(const char* ticker, int field, double& value) override {
        DisplayedFields* displayed = For(ticker);
        for (tagFieldStruct* f = displayed ? displayed->GetFirstField() : nullptr; f; f = displayed->GetNextField(f)) {
            if (f->criteria.fieldnum != field) continue;
            value = f->value;
            return true;
        }
        return false;
    }
    int FundamentalRank(const char* ticker) override {
        DisplayedFields* displayed = For(ticker);
        return displayed ? displayed->GetRank() : -1;
    }
    void DropFundamentals() override { fundamentals_.reset(); }

private:
    // The fundamentals object, made on first use and moved to the ticker.
    DisplayedFields* For(const char* ticker) {
        if (!fundamentals_) fundamentals_.reset(new (std::nothrow) DisplayedFields);
        // Compares names so that repeated reads for one ticker do not set it again.
        if (fundamentals_ && std::strcmp(fundamentals_->GetTickerName(), ticker) != 0)
            fundamentals_->SetTicker(ticker, 0);
        return fundamentals_.get();
    }

    std::unique_ptr<DisplayedFields> fundamentals_;
};

}  // namespace

RuleFieldSource& LibraryFields() {
    static Source source;
    return source;
}

}  // namespace ll::rules
