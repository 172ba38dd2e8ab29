// Strategies and displayed fields: the current strategy's selected fields,
// read once from the fundamentals settings "rivozev.ini" in the project
// directory, then filled ticker by ticker from "funddata", each value adjusted
// by the ticker's last close and its own operator and tested against its
// limits. The fundamentals dialog shows them; the rule language reads them.
#pragma once

#include "fundamentals/fundtables.h"
#include "fundamentals/library.h"

class Ticker;

// One selected field, in the order of the settings.
struct tagFieldStruct {
    CritDesc criteria;   // from "fundcrit"; zeros but field and service when none is stored
    int16_t date;        // business day of the loaded value; 0x8000 none
    char name[32];       // display name, up to 30 characters
    double value;        // the adjusted value; FLT_MAX not available
    int16_t rank;        // the stored rank; -1 none or no value
    double priceFactor;  // 1.0
    char priceOp;        // 'D' denominator, 'N' numerator, 'M' multiply field, or ' '
    double operand;      // the number of the field's "F%d" setting; 1.0 when none
    char op;             // its operator '-', '+', '*', '/', or ' '
    tagFieldStruct* next;
};

class GORLAN32_API DisplayedFields {
public:
    // Loads the current strategy; with no selected fields the list stays empty.
    DisplayedFields();
    ~DisplayedFields();
    DisplayedFields(const DisplayedFields&) = delete;
    DisplayedFields& operator=(const DisplayedFields&) = delete;

    // Loads a ticker's values (the second argument is not used): 1 when they
    // were looked up, 0 when the ticker has no recent close (or is not a
    // stock) or the strategy has no fields.
    int SetTicker(const char* symbol, int ignored);

    short GetNumFields() { return numFields; }
    char* GetTickerName() { return tickerName; }
    char* GetTickerDesc() { return tickerDesc; }
    char* GetStratName() { return stratName; }
    char* GetStratDesc() { return stratDesc; }
    short GetDate() { return date; }
    short GetRank() { return rank; }
    char IsAStock() { return isAStock; }
    tagFieldStruct* GetFirstField() { return fields; }
    tagFieldStruct* GetNextField(tagFieldStruct* field) { return field ? field->next : nullptr; }

private:
    void LoadStrategy();
    void LoadValues();

    tagFieldStruct* fields = nullptr;
    char tickerName[9] = {};
    char tickerDesc[36] = {};
    char stratName[8] = {};
    char stratDesc[61] = {};
    char fieldsType[31] = {};
    char isAStock = 0;
    short numFields = 0;
    short date;
    short rank = -1;
    float close;
};

// Applies the field's limits: a value that fails them becomes FLT_MAX.
GORLAN32_API void CheckRangeValue(double* value, CritDesc* criteria);

// The close of the ticker's last data date; FLT_MAX when it has fewer than
// two days of data or its last data lie more than 7 business days back.
GORLAN32_API float GetTickerClose(Ticker* ticker);

// The field's display name from the fields-type section (key: the number in
// decimal), up to 30 characters into out (31 bytes); "" when none.
GORLAN32_API void GetFundamentalFieldNameFromIniFile(const char* section, int field, char* out,
                                                     const char* settingsFile);

// The current strategy's name (up to 8 characters, into 9 bytes) and, when
// it has one, its description (up to 60, into 61 bytes).
GORLAN32_API void LoadStrategyNameAndDesc(char* name, char* description, const char* settingsFile);
