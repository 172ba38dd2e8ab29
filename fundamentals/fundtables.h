// The fundamentals tables: "funddata" holds one 24-byte record per ticker,
// data service and field (value, date and rank), "fundcrit" one 53-byte
// record per field and service (how the field is ranked). Records are encoded
// field by field, little-endian, so the doubles lie unaligned as stored;
// every operation opens its index for that call only.
#pragma once

#include "fundamentals/library.h"
#include "platform/recfile/dbase.h"

#include <cstdint>

// Field 998 of a ticker holds its overall fundamental rating.
inline constexpr int16_t kRatingField = 998;

// A "funddata" record.
struct FundDesc {
    char tick[9];      // ticker symbol, NUL-terminated
    char service;      // data-service letter: first letter of the fields type
    int16_t fieldnum;  // fundamental field number
    int16_t bdte;      // business day the value refers to; 0x8000 none
    double value;      // FLT_MAX: not available
    int16_t rank;      // 0..999 within its ranking universe; -1 none
};

// The first 37 bytes of a "fundcrit" record, the part the suite reads and
// writes; the two doubles after them are defined but never used.
struct CritDesc {
    int16_t fieldnum;
    char service;
    int16_t rank;        // nonzero: the field takes part in ranking
    char order;          // 'D': higher values rank higher; else lower values do
    char source;         // ranking universe: 'M', 'L', 'S' or 'G'
    double weight;       // weight in the overall rating (above 0 to count)
    int16_t LowerLimit;  // nonzero: LowerValue applies
    double LowerValue;
    char lsign;          // 'G': must be greater; else greater or equal
    int16_t UpperLimit;  // nonzero: UpperValue applies
    double UpperValue;
    char usign;  // 'L': must be less; else less or equal
};

// Bytes of the stored records.
inline constexpr int kFundRecordSize = 24;
inline constexpr int kCritRecordSize = 53;
inline constexpr int kCritDescSize = 37;

// The table names.
GORLAN32_API extern const char funddata[];
GORLAN32_API extern const char fundcrit[];

// The record and index definitions handed to a table when it is created.
GORLAN32_API extern const FLDINFO FundDataFields[];
GORLAN32_API extern const NDXINFO FundDataIndex[];
GORLAN32_API extern const FLDINFO FundCritFields[];
GORLAN32_API extern const NDXINFO FundCritIndex[];

// The table of fundamental values. Test `status` (nonzero: not open) before
// any other call.
class GORLAN32_API FundData : public DBASE {
public:
    // mode 1 read-only, 2 read/write, 4 create (the record and index are defined).
    FundData(int mode, const char* tableName, const char* directory);
    // "funddata" of the first equity directory, read-only.
    FundData();

    // Adds the record, or replaces the whole stored record of its key
    // (ticker, service, field); the add or update result, 0 without the index.
    int AddFundamentals(FundDesc* record);
    // Fills *record from the stored record of its key; nonzero when found.
    int FindFundamentals(FundDesc* record);
    // Deletes every record of the ticker (only that ticker, not ones it
    // begins); returns 0.
    int DelFundamentalsForTicker(const char* ticker);
    // Deletes the ticker's rating record and sets every other rank of the
    // ticker to -1; the result of the last step of the walk.
    int DeleteRanksForTicker(const char* ticker);
};

// The table of ranking criteria.
class GORLAN32_API CritData : public DBASE {
public:
    CritData(int mode, const char* tableName, const char* directory);
    // "fundcrit" of the first equity directory, read-only.
    CritData();

    // Fills *criteria from the stored record of (fieldnum, service); nonzero when found.
    int FindCritera(CritDesc* criteria);
    // Adds the criteria, or writes their 37 bytes over the stored record of
    // the key (its last 16 bytes stay as they are).
    int AddCritera(CritDesc* criteria);
};

// Deletes the record file and index file of a table ("<stem>.ADF", "<stem>.NDX",
// any case) without error boxes; returns 1.
GORLAN32_API int DeleteDbaseFiles(const char* stem);
// Nonzero when both files of the table exist.
GORLAN32_API int FundamentalFilesExist(const char* stem);
