// The master ticker list: one 158-byte SymDesc record per symbol of the
// database, in the record table "master" of the first equity directory, with
// the single index "ticker" on the symbol. The record layout is fixed by the
// table files and pinned below, offset by offset.
#pragma once

#include "market/api.h"

#include "platform/recfile/dbase.h"

#include <bit>
#include <cstddef>
#include <cstdint>

// A symbol's catalogue entry. Texts are NUL-terminated and cut at their width.
struct SymDesc {
    char ticker[9];            // symbol, up to 8 characters
    char cusip[9];             // CUSIP or alias
    char description[36];      // up to 35 characters
    char market[3];            // market (exchange) code
    char path[80];             // directory of the data file, ending with the separator
    char urc[7];               // user classification code
    int16_t classType;         // the symbol's ClassType (Undefined, Stock, ... PortF Group)
    int16_t active;            // 1 when the status is active ("A")
    int16_t options;           // 1 when options trade on the symbol
    int16_t netdrive;          // 1 when path lies on a network drive
    int16_t FirstDate;         // first date, business day
    int16_t LastData;          // last date, business day
    int16_t LastInterdayDate;  // interday date, business day
};

// The table stores the record's bytes as they lie here, little-endian.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(SymDesc) == 158);
static_assert(offsetof(SymDesc, ticker) == 0);
static_assert(offsetof(SymDesc, cusip) == 9);
static_assert(offsetof(SymDesc, description) == 18);
static_assert(offsetof(SymDesc, market) == 54);
static_assert(offsetof(SymDesc, path) == 57);
static_assert(offsetof(SymDesc, urc) == 137);
static_assert(offsetof(SymDesc, classType) == 144);
static_assert(offsetof(SymDesc, active) == 146);
static_assert(offsetof(SymDesc, options) == 148);
static_assert(offsetof(SymDesc, netdrive) == 150);
static_assert(offsetof(SymDesc, FirstDate) == 152);
static_assert(offsetof(SymDesc, LastData) == 154);
static_assert(offsetof(SymDesc, LastInterdayDate) == 156);

// The record definition (13 fields, ended by an empty name) and the index
// definition ("ticker" on field 0) handed to the table when it is created.
MOSKET32_API extern const FLDINFO MasterListFields[];
MOSKET32_API extern const NDXINFO MasterListIndex[];

// The master table. Its status member (from DBASE) is nonzero when opening
// failed; every user tests it before any other call. Each call opens the
// index "ticker" for its own length and returns 0 when that fails.
class MOSKET32_API MasterList : public DBASE {
public:
    // mode 1 read, 2 read/write, 4 create (which also defines record and index).
    MasterList(int mode, const char* name, const char* directory);
    // The master list of the first equity directory, read-only.
    MasterList();

    // Copies the whole stored record of record->ticker into *record; nonzero
    // when found, else 0 with *record untouched.
    int FindTicker(SymDesc* record);
    // FindTicker on the master list of `directory` opened read-only: 1 found,
    // 0 not listed, -1 when the list does not open. A look-up reads a few of
    // the entries that follow its symbol too, and a later one answers from
    // them while the table's files show no change (platform/recfile/
    // tablemark.h), so symbols looked up in their order open the list once
    // every many symbols. Any thread may call it.
    static int FindListed(const char* directory, SymDesc* record);
    // Adds the record when its symbol is absent (the table's add result);
    // nonzero and nothing changed when it is present.
    int AddTicker(SymDesc* record);
    // Deletes the record of record->ticker; 0 when absent.
    int DelTicker(SymDesc* record);
    // Replaces the stored record of record->ticker with *record; 0 when absent.
    int UpdateTicker(SymDesc* record);
};
