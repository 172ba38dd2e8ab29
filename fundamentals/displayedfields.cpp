// DisplayedFields: the strategy's fields read once from the settings, then a
// ticker's values looked up field by field, each adjusted by its price step
// (denominator, numerator, multiply) and then its own operator, and tested
// against the field's limits. A value is FLT_MAX whenever it is not available.
#include "fundamentals/displayedfields.h"

#include "fundamentals/internal/settings.h"
#include "market/calendar.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "platform/base/fixedtext.h"
#include "platform/profile/profile.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

using namespace ll::fund;

namespace {

// Builds a linked list of the strategy's fields in the constructor, then refills that same list
// for one ticker at a time. SetTicker clears the previous ticker's results, opens the ticker for
// its name, kind and last close, and calls LoadValues only when a close was found and the strategy
// has fields. LoadValues depends on that reset, on tickerName and on close, because a field
// without a stored record is skipped and keeps its cleared state. FLT_MAX is the shared mark for a
// missing number, in close as well as in the values.
constexpr int kListChars = 79;

struct TickerCloser {
    void operator()(Ticker* t) const { delete t; }
};

// The price step of a field.
double PriceStep(char priceOp, double value, float close) {
    // With a close of 50, a value of 2.5 gives 20 under 'D' (close / value), 125 under 'M' and
    // 0.05 under 'N' (value / close). A zero value under 'D' has no quotient and becomes FLT_MAX.
    switch (priceOp) {
    case 'D':
        return value != 0 && value != FLT_MAX ? close / value : FLT_MAX;
    case 'M':
        return value != FLT_MAX ? close * value : FLT_MAX;
    case 'N':
        return value != FLT_MAX ? value / close : FLT_MAX;
    default:
        return value;
    }
}

// The field's own operator of its "F%d" setting.
double OperatorStep(char op, double operand, double value) {
    // The operand stands on the right for '-' and '/': with operand 5, a value of 20 becomes 15 or
    // 4. Division by a zero operand is skipped and leaves the value as it was.
    switch (op) {
    case '*':
        return operand * value;
    case '+':
        return operand + value;
    case '-':
        return value - operand;
    case '/':
        return operand != 0 ? value / operand : value;
    default:
        return value;
    }
}

// "<number><operator>": the first of "-+*/" is the operator and the text
// before it the operand; without one the whole text is the operand.
void ReadOperator(const std::string& setting, tagFieldStruct& field) {
    // An empty setting keeps the defaults LoadStrategy has already stored, operand 1.0 and
    // operator ' '. "100*" gives operand 100 and '*', so 0.05 becomes 5; "100" alone stores the
    // operand, but the operator stays ' ' and the value is unchanged.
    if (setting.empty()) return;
    const std::size_t at = setting.find_first_of("-+*/");
    field.operand = std::atof(setting.substr(0, at).c_str());
    if (at != std::string::npos) field.op = setting[at];
}

}  // namespace

DisplayedFields::DisplayedFields() : date(kNoDate), close(FLT_MAX) { LoadStrategy(); }

DisplayedFields::~DisplayedFields() {
    // The link has to be read before the node is deleted.
    while (fields) {
        tagFieldStruct* next = fields->next;
        delete fields;
        fields = next;
    }
}

void DisplayedFields::LoadStrategy() {
    const std::string file = SettingsPath();
    const char* settings = file.c_str();
    numFields = static_cast<short>(GetPrivateProfileInt("SelectedFields", "NumFields", 0, settings));
    // Leaves the names empty and the list null; SetTicker and GetNumFields rely on numFields being
    // 0 here.
    if (numFields == 0) return;
    ll::CopyText(stratName, ReadText("LoadStrategies", "StrategyName", "", settings, sizeof stratName - 1));
    ll::CopyText(stratDesc, ReadText("LoadStrategies", "StrategyDescription", "", settings, sizeof stratDesc - 1));
    ll::CopyText(fieldsType, ReadText("SelectedFields", "FieldsType", " ", settings, sizeof fieldsType - 1));
    const std::string ext = ExtSection(fieldsType);
    unsigned char denominators[kFieldSetBytes] = {}, numerators[kFieldSetBytes] = {}, multipliers[kFieldSetBytes] = {};
    ReadFieldSet(denominators, "DenominatorFields", ext.c_str(), settings, kListChars);
    ReadFieldSet(numerators, "NumeratorFields", ext.c_str(), settings, kListChars);
    ReadFieldSet(multipliers, "MultiplyFields", ext.c_str(), settings, kListChars);

    std::unique_ptr<CritData> criteria;
    {
        // Error boxes are suppressed just while the table opens; a failed open shows up in status,
        // which the loop tests for each field.
        QuietErrors quiet;
        criteria = std::make_unique<CritData>();
    }
    // tail points at the link to be filled next, first the list head and then the last node's
    // next, so fields are appended in settings order without a special case for the first one.
    tagFieldStruct** tail = &fields;
    for (int i = 0; i < numFields; ++i) {
        const int n = GetPrivateProfileInt("SelectedFields", std::to_string(i).c_str(), -1, settings);
        // A missing entry reads as -1 and is skipped, so the list can be shorter than numFields.
        // Walk the links instead of counting up to numFields.
        if (n < 0) continue;
        auto* field = new (std::nothrow) tagFieldStruct{};
        if (!field) break;
        ll::CopyText(field->name, ReadText(fieldsType, std::to_string(n).c_str(), "", settings, 30));
        field->date = kNoDate;
        field->value = FLT_MAX;
        field->rank = -1;
        field->priceFactor = 1.0;
        field->operand = 1.0;
        field->op = ' ';
        // Field number and service letter form the "fundcrit" key, so both must be set before
        // FindCritera is called.
        field->criteria.fieldnum = static_cast<int16_t>(n);
        field->criteria.service = fieldsType[0];
        if (criteria->status || !criteria->FindCritera(&field->criteria)) {
            // Zeroed criteria have both limit flags off, so CheckRangeValue passes every value,
            // and rank 0, so the dialog shows no rank for the field.
            field->criteria = CritDesc{};
            field->criteria.fieldnum = static_cast<int16_t>(n);
            field->criteria.service = fieldsType[0];
        }
        // A number listed in several sets takes the first match, in the order denominator,
        // numerator, multiply.
        field->priceOp = InSet(denominators, n) ? 'D' : InSet(numerators, n) ? 'N' : InSet(multipliers, n) ? 'M' : ' ';
        ReadOperator(ReadText(ext.c_str(), ("F" + std::to_string(n)).c_str(), "", settings, 31), *field);
        *tail = field;
        tail = &field->next;
    }
}

int DisplayedFields::SetTicker(const char* symbol, int /*ignored*/) {
    // Everything from the previous ticker is cleared before anything can fail, so a null or bad
    // symbol leaves empty names and unavailable values instead of old ones.
    date = kNoDate;
    tickerName[0] = tickerDesc[0] = 0;
    isAStock = 0;
    rank = -1;
    close = FLT_MAX;
    for (tagFieldStruct* f = fields; f; f = f->next) {
        f->value = FLT_MAX;
        f->rank = -1;
        f->date = kNoDate;
    }
    {
        QuietErrors quiet;
        std::unique_ptr<Ticker, TickerCloser> ticker(symbol ? GetTicker(symbol, TICKER_READ, ctUndefined) : nullptr);
        if (ticker && !ticker->isBad()) {
            ll::CopyText(tickerName, ticker->GetName());
            ll::CopyText(tickerDesc, ticker->GetDescription());
            // A strategy without fields leaves isAStock at 0 even for a stock, and the dialog then
            // shows its stocks-only text instead of an empty list.
            if (numFields != 0) {
                isAStock = ticker->isA() == ctStock;
                if (isAStock) close = GetTickerClose(ticker.get());
            }
        }
    }
    // close is still FLT_MAX for a bad ticker, for one that is not a stock, and for a stock whose
    // data GetTickerClose rejects.
    if (close == FLT_MAX || numFields == 0) return 0;
    LoadValues();
    return 1;
}

void DisplayedFields::LoadValues() {
    QuietErrors quiet;
    FundData data;
    if (data.status) return;
    for (tagFieldStruct* f = fields; f; f = f->next) {
        FundDesc record{};
        ll::CopyText(record.tick, tickerName);
        record.service = fieldsType[0];
        record.fieldnum = f->criteria.fieldnum;
        if (!data.FindFundamentals(&record)) continue;
        f->date = record.bdte;
        // Keeps the oldest date among the fields found: 7950 and 8000 give 7950. kNoDate is tested
        // separately on both sides so that it is not compared as if it were a day.
        if (record.bdte != kNoDate && (date == kNoDate || record.bdte < date)) date = record.bdte;
        // The price step comes first, so the field's own operator and the limits apply to the
        // price-adjusted number, not to the stored one.
        f->value = OperatorStep(f->op, f->operand, PriceStep(f->priceOp, record.value, close));
        CheckRangeValue(&f->value, &f->criteria);
        // A value rejected by its limits loses its rank too.
        f->rank = f->value != FLT_MAX ? record.rank : -1;
    }
    // The overall rating is stored as an ordinary record under kRatingField, with the rating in
    // value and not in rank; its fraction is cut, so 87.9 gives 87.
    FundDesc rating{};
    ll::CopyText(rating.tick, tickerName);
    rating.service = fieldsType[0];
    rating.fieldnum = kRatingField;
    if (data.FindFundamentals(&rating)) rank = static_cast<short>(std::trunc(rating.value));
}

void CheckRangeValue(double* value, CritDesc* criteria) {
    if (!value || !criteria || *value == FLT_MAX) return;
    const double v = *value;
    bool fails = false;
    // The sign decides whether the limit itself passes: with LowerValue 10, a value of 10 fails
    // under 'G' and passes otherwise. The upper limit works the same way with 'L'.
    if (criteria->LowerLimit) fails = criteria->lsign == 'G' ? v <= criteria->LowerValue : v < criteria->LowerValue;
    if (!fails && criteria->UpperLimit)
        fails = criteria->usign == 'L' ? v >= criteria->UpperValue : v > criteria->UpperValue;
    if (fails) *value = FLT_MAX;
}

float GetTickerClose(Ticker* ticker) {
    if (!ticker) return FLT_MAX;
    const short first = ticker->GetFirstData(), last = ticker->GetLastData();
    // Data exactly 7 days old still count; 8 days do not. Equal first and last days mean a single
    // day of data, which is rejected.
    if (first >= last || GetDosDate() - last > 7) return FLT_MAX;
    // The price array is indexed by the day number itself, not by an offset from the first day.
    return ticker->GetPriceArray()[last].close;
}

void GetFundamentalFieldNameFromIniFile(const char* section, int field, char* out, const char* settingsFile) {
    if (!out) return;
    const std::string name = ReadText(section, std::to_string(field).c_str(), "", settingsFile, 30);
    std::memcpy(out, name.c_str(), name.size() + 1);
}

void LoadStrategyNameAndDesc(char* name, char* description, const char* settingsFile) {
    const std::string stem = ReadText("LoadStrategies", "StrategyName", "", settingsFile, 8);
    std::memcpy(name, stem.c_str(), stem.size() + 1);
    // Without a strategy name the description is not read and comes back as "", even if the
    // settings hold one.
    const std::string text =
        stem.empty() ? "" : ReadText("LoadStrategies", "StrategyDescription", "", settingsFile, 60);
    std::memcpy(description, text.c_str(), text.size() + 1);
}
