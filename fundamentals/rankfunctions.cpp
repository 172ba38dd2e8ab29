// The rating's free functions, also called by the outside fundamentals
// program: criteria extremes and weights, the user-code settings and codes,
// captions, the field sets of the settings and the price adjustment.
#include "fundamentals/computerank.h"

#include "fundamentals/displayedfields.h"
#include "fundamentals/internal/settings.h"
#include "fundamentals/internal/texts.h"
#include "market/calendar.h"
#include "market/numtext.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "platform/base/fixedtext.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/log.h"

#include <cfloat>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>

using namespace ll::fund;

// Helpers that prepare and serve a rating run. The criteria list gets its starting extremes and
// normalized weights here, and the settings file is read into field sets and a factor list, which
// GetPriceAdjustedField consults for each value. The functions keep no state between calls: the
// caller owns the sets, the cached close and the factor list, which DeleteFactorSettings frees.
// FLT_MAX stands for a value that is not available.
int InitializeRankExtremes(CritereaList* list, char universe, int /*ignored*/) {
    int found = 0;
    for (CritereaList* c = list; c; c = c->next) {
        if (c->criteria.source != universe) continue;
        // From the extremes of the doubles, so that any value, however large, widens them.
        c->max = std::numeric_limits<double>::lowest();
        // Starting reversed makes the first value both extremes: after a single 12, max and min
        // are both 12.
        c->min = std::numeric_limits<double>::max();
        found = 1;
    }
    return found;
}

// Scales the usable weights to a sum of 1, in two passes because the sum must be known first: 2
// and 3 become 0.4 and 0.6. Criteria without a rank, of another service or with a weight of 0 or
// less get 0. Returns 0 when nothing usable is left.
int NormalizeWeights(CritereaList* list, char service) {
    double sum = 0;
    for (CritereaList* c = list; c; c = c->next)
        if (c->criteria.rank && c->criteria.service == service && c->criteria.weight > 0) sum += c->criteria.weight;
    for (CritereaList* c = list; c; c = c->next)
        c->normalizedWeight = sum > 0 && c->criteria.rank && c->criteria.service == service && c->criteria.weight > 0
                                  ? c->criteria.weight / sum
                                  : 0;
    return sum > 0;
}

void GetRankUrcSettings(int* setUrc, int* overwrite, char* code, int* fromRating, short* field,
                        const char* settingsFile) {
    *setUrc = GetPrivateProfileInt("URCSettings", "SetUrc", 0, settingsFile);
    // Reads at most three characters, so code needs room for four bytes with the terminator.
    const std::string prefix = ReadText("URCSettings", "UrcCode", "", settingsFile, 3);
    std::memcpy(code, prefix.c_str(), prefix.size() + 1);
    // Without a prefix the codes are switched off whatever SetUrc says, and field then comes back
    // as -1.
    if (prefix.empty()) *setUrc = 0;
    *fromRating = GetPrivateProfileInt("URCSettings", "GenerateFrom", 0, settingsFile) == 0;
    *overwrite = GetPrivateProfileInt("URCSettings", "Overwrite", 0, settingsFile);
    *field = *setUrc ? static_cast<short>(GetPrivateProfileInt("URCSettings", "FieldNum", 0, settingsFile)) : -1;
}

// A negative value writes an empty code, which is how callers clear one. Otherwise the number is
// set in three places and its blanks turned to zeros: prefix "ABC" with 7 gives "ABC  7", then
// "ABC007".
void CreateAndSetUrcCode(const char* symbol, const char* prefix, int value) {
    struct Closer {
        void operator()(Ticker* t) const { delete t; }
    };
    std::unique_ptr<Ticker, Closer> ticker;
    {
        // Covers the opening alone; the block ends before the failure is logged or the code is
        // set.
        QuietErrors quiet;
        ticker.reset(symbol ? GetTicker(symbol, TICKER_READWRITE, ctUndefined) : nullptr);
    }
    if (!ticker || ticker->isBad()) {
        LogMessage<Gorlan>(kTextTickerOpen, symbol ? symbol : "");
        return;
    }
    char code[16] = "";
    if (value >= 0) {
        std::snprintf(code, sizeof code, "%s%3d", prefix ? prefix : "", value);
        for (std::size_t i = 3; code[i]; ++i)
            if (code[i] == ' ') code[i] = '0';
    }
    ticker->SetUserCode(code);
}

// A null list name prints as empty text, and a universe other than 'G', 'L' or 'S' gets the master
// list caption.
void BuildRankingTitle(char* text, char universe, const char* listName) {
    const char* list = listName ? listName : "";
    switch (universe) {
    case 'G':
        std::sprintf(text, "%sby Group with List %s", "Ranking ", list);
        break;
    case 'L':
        std::sprintf(text, "%sby List %s", "Ranking ", list);
        break;
    case 'S':
        std::sprintf(text, "%sby Sector with List %s", "Ranking ", list);
        break;
    default:
        std::sprintf(text, "%s%s", "Ranking ", "Master Ticker List");
        break;
    }
}

void BuildNumDenomFields(unsigned char* set, const char* key, const char* section, const char* settingsFile) {
    ReadFieldSet(set, key, section, settingsFile, 126);
}

void BuildFactorFields(unsigned char* set, const char* section, tagFactorStruct** factors, const char* settingsFile) {
    const int count = GetPrivateProfileInt("SelectedFields", "NumFields", 0, settingsFile);
    // New entries go after those already in the list, and GetPriceAdjustedField takes the first
    // match, so an earlier entry for a field wins.
    tagFactorStruct** tail = factors;
    while (*tail) tail = &(*tail)->next;
    for (int i = 0; i < count; ++i) {
        const int n = GetPrivateProfileInt("SelectedFields", std::to_string(i).c_str(), 0, settingsFile);
        if (n < 0) continue;
        // The last character is the operation and the rest the operand: "1000/" gives operand 1000
        // and op '/'.
        const std::string setting = ReadText(section, ("F" + std::to_string(n)).c_str(), "", settingsFile, 18);
        if (setting.empty()) continue;
        auto* factor = new (std::nothrow) tagFactorStruct{};
        // The entries linked so far remain a complete list for the caller to use and free.
        if (!factor) return;
        AddToSet(set, n);
        factor->fieldnum = static_cast<int16_t>(n);
        factor->operand = str2dbl(setting.substr(0, setting.size() - 1).c_str());
        factor->op = setting.back();
        *tail = factor;
        tail = &factor->next;
    }
}

// Leaves the caller's pointer null, so a repeated call finds nothing to delete.
void DeleteFactorSettings(tagFactorStruct** factors) {
    while (factors && *factors) {
        tagFactorStruct* next = (*factors)->next;
        delete *factors;
        *factors = next;
    }
}

namespace {

// The ticker's last close, or why it has none (the text of the log line).
const char* ReadClose(const char* ticker, float& close) {
    struct Closer {
        void operator()(Ticker* t) const { delete t; }
    };
    QuietErrors quiet;
    std::unique_ptr<Ticker, Closer> t(GetTicker(ticker, TICKER_READ, ctUndefined));
    // The returned texts are format strings with two %s places, which the caller fills with the
    // ticker and then the field name.
    if (!t || t->isBad()) return "Rank Data - Unable to open ticker %s.  Unable to rank %s";
    if (t->GetLastData() < t->GetFirstData()) return "Rank Data - ticker %s has no data. Unable to rank %s";
    // A difference of 7 is still accepted; 8 is refused.
    if (GetDosDate() - t->GetLastData() >= 8) return "Rank Data - ticker %s has no recent data. Unable to rank %s";
    close = t->GetPriceArray()[t->GetLastData()].close;
    return nullptr;
}

}  // namespace

// The result is left in record->value, and the return value is 1 on every path. If the close
// cannot be read the value stays as it was; if the close read is not positive the value becomes
// FLT_MAX.
int GetPriceAdjustedField(float* close, const char* ticker, FundDesc* record, const char* settingsFile, int log,
                          const char* section, const unsigned char* numeratorSet, const unsigned char* denominatorSet,
                          const unsigned char* multiplySet, const unsigned char* factorSet, tagFactorStruct* factors) {
    const int field = record->fieldnum;
    const bool numerator = InSet(numeratorSet, field), multiply = InSet(multiplySet, field);
    // A field in none of the three price sets leaves here, before a ticker file is opened for it.
    if (record->value == FLT_MAX || !(numerator || multiply || InSet(denominatorSet, field))) return 1;
    // A positive close is reused, so a caller that sets it to 0 for each ticker and passes it for
    // every field has the price read once.
    if (!(*close > 0)) {
        float last = 0;
        if (const char* why = ReadClose(ticker, last)) {
            if (log) {
                char name[31];
                GetFundamentalFieldNameFromIniFile(section, field, name, settingsFile);
                char line[256];
                std::snprintf(line, sizeof line, why, ticker, name);
                TOV_Log(line);
            }
            return 1;
        }
        *close = last > 0 ? last : 0;
        if (!(last > 0)) {
            record->value = FLT_MAX;
            return 1;
        }
    }
    double& value = record->value;
    // The numerator set is tested first, then multiply, and the rest are denominators. With close
    // 20 and value 4 the results are 0.2, 80 and 5. A zero denominator gives FLT_MAX.
    if (numerator)
        value = value / *close;
    else if (multiply)
        value = *close * value;
    else
        value = value != 0 ? *close / value : FLT_MAX;
    // The factor applies to the price-adjusted value; FLT_MAX is passed over so that it stays
    // recognisable.
    if (!InSet(factorSet, field) || value == FLT_MAX) return 1;
    for (const tagFactorStruct* f = factors; f; f = f->next) {
        if (f->fieldnum != field) continue;
        switch (f->op) {
        case '+':
            value += f->operand;
            break;
        case '-':
            value -= f->operand;
            break;
        case '/':
            value = f->operand != 0 ? value / f->operand : FLT_MAX;
            break;
        default:
            value *= f->operand;
            break;
        }
        break;
    }
    return 1;
}
