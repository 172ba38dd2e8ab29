// Listed option series: the record table "tovopt" of the first equity
// directory (one 17-byte OptionDesc per series, index "series" on base, month
// code, strike code and year), the underlying/base map of "tovopt.ini" in the
// suite home, and the standard expiration date.
#pragma once

#include "market/api.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>

class DBASE;

// The table stores the record's bytes as they lie here, little-endian.
static_assert(std::endian::native == std::endian::little);

#pragma pack(push, 1)
// One option series.
struct MOSKET32_API OptionDesc {
    char OptBase[4];  // option base symbol, up to 3 characters
    char MonCode;     // month code: 'A'-'L' calls, 'M'-'X' puts
    char StrikeCode;  // strike code letter
    char ExpYear[3];  // expiration year text
    int16_t ExpDate;  // expiration day number
    float StrikePrice;
    int16_t Active;  // 1 active

    OptionDesc();  // empty base, active
    // Writes base, month code and strike code ("%s%c%c"); out holds 6 bytes.
    void OptionSymbol(char* out) const;
    char CallOrPut() const;  // 'P' for a month code above 'L', else 'C'
    int IsActive() const { return Active; }
    void SetActive(int active) { Active = static_cast<int16_t>(active); }
};
#pragma pack(pop)

static_assert(sizeof(OptionDesc) == 17);
static_assert(offsetof(OptionDesc, OptBase) == 0);
static_assert(offsetof(OptionDesc, MonCode) == 4);
static_assert(offsetof(OptionDesc, StrikeCode) == 5);
static_assert(offsetof(OptionDesc, ExpYear) == 6);
static_assert(offsetof(OptionDesc, ExpDate) == 9);
static_assert(offsetof(OptionDesc, StrikePrice) == 11);
static_assert(offsetof(OptionDesc, Active) == 15);

// The series table, open for the object's life. Every call but isBad returns
// 0 on a bad object; the writing calls also on a read-only one.
class MOSKET32_API OptionSeries {
public:
    // mode 1 read-only, 2 read/write, 4 create. A missing table is created
    // first (and mode 4 then opens it read/write).
    explicit OptionSeries(int mode);
    OptionSeries();  // read-only
    ~OptionSeries();
    OptionSeries(const OptionSeries&) = delete;
    OptionSeries& operator=(const OptionSeries&) = delete;

    int isBad() const { return bad; }
    int GetSeriesIndex() const { return seriesIndex; }

    // Adds the series, or replaces the stored one with the same key.
    int AddToSeries(OptionDesc* series);
    // Deletes the series with that key; 0 when absent.
    int DelFromSeries(OptionDesc* series);
    // The first series of a base, copied into out.
    int First(const char* base, OptionDesc* out);
    // The series after current when it has the same base, copied into current;
    // 0 at the end.
    int Next(OptionDesc* current);
    // Deletes every series of the base; 1 unless bad or read-only.
    int DelAllSeries(const char* base);

private:
    int findExact(const OptionDesc& series);

    int bad = 1;
    int seriesIndex = -1;
    int openMode = 0;
    std::unique_ptr<DBASE> table;
};

// "tovopt.ini" of the suite home: [Option-Bases] underlying = ';'-list of its
// option bases; [Option-Underlying] base = underlying;market[;Leap].

// The bases of an underlying (at most 40 characters; out holds 41 bytes); by
// default the underlying's first three characters.
MOSKET32_API void GetBasesByUnderlying(const char* underlying, char* out);
// Adds base to the underlying's list and records the base's underlying, its
// market ("CB" when null) and whether it is a long-term option.
MOSKET32_API void SetBaseByUnderlying(const char* underlying, const char* base, const char* market, int leap);
// Takes base out of the underlying's list (removing the key when the list
// empties) and forgets the base's underlying.
MOSKET32_API void RemoveBaseByUnderlying(const char* underlying, const char* base);
// The market of a base ("CB" by default; market holds 3 bytes) and whether
// it is a long-term option.
MOSKET32_API void GetOptionMarket(const char* base, char* market, int* leap);

// The business day of the standard expiration of a month: the third Friday,
// or the business day before it when that Friday is a holiday. A year below
// 100 lies in 1950-2049.
MOSKET32_API int Get3rdFridayDate(int month, int year);
