// The master ticker list over its record table: every operation finds the
// record by the exact "s" key of its symbol through the index "ticker", held
// open for that call only, and moves whole 158-byte records.
#include "market/masterlist.h"

#include "market/paths.h"

#include <cstring>

const FLDINFO MasterListFields[] = {
    {"ticker", 4, 9},    {"cusip", 4, 9},    {"description", 4, 36},     {"market", 4, 3},  {"path", 4, 80},
    {"urc", 4, 7},       {"class", 1, 2},    {"active", 5, 2},           {"options", 5, 2}, {"netdrive", 5, 2},
    {"FirstDate", 1, 2}, {"LastData", 1, 2}, {"LastInterdayDate", 1, 2}, {"", 0, 0},
};

const NDXINFO MasterListIndex[] = {{"ticker", 1, {0, 0xFF}}};

MasterList::MasterList(int mode, const char* name, const char* directory) : DBASE(name, mode, directory) {
    if (mode == 4 && status == 0) {
        MakeRecord(MasterListFields);
        MakeIndex(MasterListIndex);
    }
}

MasterList::MasterList() : MasterList(1, "master", FirstLocalPath(GetEquityPaths())) {}

namespace {

// The index "ticker" of a table, open for one call, positioned on the record
// of a symbol when it is listed.
class TickerLookup {
public:
    TickerLookup(DBASE& table, const SymDesc& record) : table_(table) {
        if (table.status) return;
        TBtree::Glance glance(table);  // the index opened and searched at one look at the file
        handle_ = table.OpenIndex("ticker");
        if (handle_ <= 0) return;
        char symbol[sizeof record.ticker] = {};
        std::memcpy(symbol, record.ticker, sizeof symbol - 1);  // the caller's text may be unterminated
        char key[NDX_MAXKEY];
        table.MakeKey(handle_, key, "s", symbol);
        found_ = table.DbSearch(handle_, key, 1) != 0;
    }
    ~TickerLookup() {
        if (handle_ > 0) table_.CloseIndex(handle_);
    }
    bool open() const { return handle_ > 0; }
    bool found() const { return found_; }

private:
    DBASE& table_;
    int handle_ = 0;
    bool found_ = false;
};

}  // namespace

int MasterList::FindTicker(SymDesc* record) {
    TickerLookup lookup(*this, *record);
    if (!lookup.found()) return 0;
    GetRawBuffer(reinterpret_cast<char*>(record), sizeof *record);
    return 1;
}

int MasterList::AddTicker(SymDesc* record) {
    TickerLookup lookup(*this, *record);
    if (!lookup.open()) return 0;
    if (lookup.found()) return 1;
    PutRawBuffer(reinterpret_cast<const char*>(record), sizeof *record);
    return DbAdd();
}

int MasterList::DelTicker(SymDesc* record) {
    TickerLookup lookup(*this, *record);
    return lookup.found() ? DbDelete() : 0;
}

int MasterList::UpdateTicker(SymDesc* record) {
    TickerLookup lookup(*this, *record);
    if (!lookup.found()) return 0;
    PutRawBuffer(reinterpret_cast<const char*>(record), sizeof *record);
    return DbUpdate();
}
