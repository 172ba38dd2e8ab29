// SetUpSortFlags: the sort word turned into an index definition over the
// master record's fields, made only when the table lacks it or holds a
// different one under the same name, since filling an index reads every
// record.
#include "tasks/masterfiles.h"

#include <cstring>

namespace {

constexpr unsigned char kNoKey = NDX_ENDFIELDS;

// The field of the lowest key bit set in one byte of the sort word.
unsigned char KeyField(DBASE* table, int byte) {
    static const struct {
        int bit;
        const char* field;
    } keys[] = {{SORT_TICKER, "ticker"}, {SORT_DESCRIPTION, "description"},
                {SORT_CLASS, "class"},   {SORT_CUSIP, "cusip"},
                {SORT_USERCODE, "urc"},  {SORT_MARKET, "market"}};
    for (const auto& key : keys)
        if (byte & key.bit) return static_cast<unsigned char>(table->GetFieldNumber(key.field));
    return kNoKey;
}

// Key field i of a definition; none past the end mark.
unsigned char KeyAt(const NDXINFO& info, int i) {
    for (int at = 0; at < i; ++at)
        if (info.fields[at] == kNoKey) return kNoKey;
    return info.fields[i];
}

}  // namespace

char* SetUpSortFlags(int sortWord, DBASE* table, char* indexName) {
    const unsigned char tickerField = static_cast<unsigned char>(table->GetFieldNumber("ticker"));
    const unsigned char primary = KeyField(table, sortWord & 0xFF);
    unsigned char secondary = KeyField(table, (sortWord >> 8) & 0xFF);
    // Keys end at the first missing one, so without a primary there is no
    // secondary either.
    if (secondary == primary || primary == kNoKey) secondary = kNoKey;
    const bool byTicker = primary != kNoKey && primary == tickerField;
    if (byTicker) secondary = kNoKey;

    NDXINFO wanted{};
    std::strcpy(wanted.name, byTicker ? "ticker" : "view");
    wanted.type = 0;
    wanted.fields[0] = primary;
    wanted.fields[1] = secondary;
    wanted.fields[2] = kNoKey;

    NDXINFO held{};
    if (!table->GetIndexInfo(wanted.name, &held)) {
        table->MakeIndex(&wanted);
    } else if (KeyAt(held, 0) != primary || KeyAt(held, 1) != secondary) {
        table->DeleteIndex(wanted.name);
        table->MakeIndex(&wanted);
    }
    std::strcpy(indexName, wanted.name);
    return indexName;
}
