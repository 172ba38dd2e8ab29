// The two tables of fundamentals over the record-file library. Each call
// finds its record by an exact or prefix key through an index opened for
// that call, and moves the record's bytes as the table stores them.
#include "fundamentals/fundtables.h"

#include "fundamentals/internal/records.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "platform/suiteio/files.h"

#include <algorithm>
#include <string>

using namespace ll::fund;

// Stores and finds fundamental values and ranking criteria as fixed-size records. A method opens
// its index, builds a key from the caller's struct or ticker, searches, and then moves raw bytes
// through the table's record buffer, with the Encode and Decode helpers converting between bytes
// and struct. The search also selects the current record, so it must come before an update or a
// delete. The field tables below describe the same byte layout and matter when a table is created.
const char funddata[] = "funddata";
const char fundcrit[] = "fundcrit";

// The sizes add up to kFundRecordSize: 9 + 1 + 2 + 2 + 8 + 2 = 24. A change here must be matched
// in EncodeFund, DecodeFund and that constant.
const FLDINFO FundDataFields[] = {
    {"tick", FLD_TEXT, 9},
    {"service", FLD_CHAR, 1},
    {"fieldnum", FLD_SHORT, 2},
    {"bdte", FLD_SHORT, 2},
    {"value", FLD_DOUBLE, 8},
    {"rank", FLD_SHORT, 2},
    {"", 0, 0},
};
// The numbers are positions in FundDataFields: tick, service, fieldnum. With tick first, one
// ticker's records lie together in the index, which the prefix searches below depend on.
const NDXINFO FundDataIndex[] = {{"fdata", 1, {0, 1, 2, NDX_ENDFIELDS}}};

// The fields up to usign take 37 bytes, kCritDescSize; RUpper and RLower add 16 and make
// kCritRecordSize, 53.
const FLDINFO FundCritFields[] = {
    {"fieldnum", FLD_SHORT, 2},  {"service", FLD_CHAR, 1},      {"rank", FLD_FLAG, 2},
    {"order", FLD_CHAR, 1},      {"source", FLD_CHAR, 1},       {"weight", FLD_DOUBLE, 8},
    {"LowerLimit", FLD_FLAG, 2}, {"LowerValue", FLD_DOUBLE, 8}, {"lsign", FLD_CHAR, 1},
    {"UpperLimit", FLD_FLAG, 2}, {"UpperValue", FLD_DOUBLE, 8}, {"usign", FLD_CHAR, 1},
    {"RUpper", FLD_DOUBLE, 8},   {"RLower", FLD_DOUBLE, 8},     {"", 0, 0},
};
const NDXINFO FundCritIndex[] = {{"fldindx", 1, {0, 1, NDX_ENDFIELDS}}};

namespace {

// Defines a created table's record and index.
void Define(DBASE& table, int mode, const FLDINFO* fields, const NDXINFO* index) {
    // An existing table is left alone, and so is one that failed to open.
    if (mode != NDX_CREATE || table.status) return;
    table.MakeRecord(fields);
    table.MakeIndex(index);
}

// Writes the record buffer over the current record when one was found, as a
// new record otherwise.
int Store(DBASE& table, bool found) { return found ? table.DbUpdate() : table.DbAdd(); }

// A null stem is treated as an empty one, since std::string cannot be built from a null pointer.
std::string TablePath(const char* stem, const char* extension) { return std::string(stem ? stem : "") + extension; }

}  // namespace

FundData::FundData(int mode, const char* tableName, const char* directory) : DBASE(tableName, mode, directory) {
    Define(*this, mode, FundDataFields, FundDataIndex);
}

FundData::FundData() : FundData(NDX_READ, funddata, FirstLocalPath(GetEquityPaths())) {}

int FundData::AddFundamentals(FundDesc* record) {
    OpenedIndex index(*this, "fdata");
    if (!index.ok() || !record) return 0;
    char key[NDX_MAXKEY];
    // If no key can be built, found is false and the record is added as a new one.
    const bool found = FundKey(*this, index.handle(), *record, key) > 0 && DbSearch(index.handle(), key, NDX_EXACT);
    char bytes[kFundRecordSize];
    EncodeFund(*record, bytes);
    PutRawBuffer(bytes, sizeof bytes);
    return Store(*this, found);
}

int FundData::FindFundamentals(FundDesc* record) {
    OpenedIndex index(*this, "fdata");
    if (!index.ok() || !record) return 0;
    char key[NDX_MAXKEY];
    // On failure *record is left untouched. The caller has to fill in only tick, service and
    // fieldnum; on success the whole struct is overwritten.
    if (FundKey(*this, index.handle(), *record, key) <= 0 || !DbSearch(index.handle(), key, NDX_EXACT)) return 0;
    char bytes[kFundRecordSize];
    GetRawBuffer(bytes, sizeof bytes);
    *record = DecodeFund(bytes);
    return 1;
}

int FundData::DelFundamentalsForTicker(const char* ticker) {
    OpenedIndex index(*this, "fdata");
    char key[NDX_MAXKEY];
    if (!index.ok() || TickerKey(*this, index.handle(), ticker, key) <= 0) return 0;
    // Searches afresh after each deletion until no record of the ticker is left. A failed deletion
    // must end the loop, because the same record would be found again forever.
    while (DbSearch(index.handle(), key, NDX_PREFIX))
        if (!DbDelete()) break;
    return 0;
}

int FundData::DeleteRanksForTicker(const char* ticker) {
    OpenedIndex index(*this, "fdata");
    char key[NDX_MAXKEY];
    if (!index.ok() || TickerKey(*this, index.handle(), ticker, key) <= 0) return 0;
    int more = DbSearch(index.handle(), key, NDX_PREFIX);
    while (more) {
        char bytes[kFundRecordSize];
        GetRawBuffer(bytes, sizeof bytes);
        FundDesc record = DecodeFund(bytes);
        // The rating goes altogether because it is derived from ranks; other records keep their
        // value and date.
        if (record.fieldnum == kRatingField) {
            DbDelete();
        } else if (record.rank != -1) {
            // Rank is not part of the key, so the update does not change the record's place in the
            // index being walked. Records already at -1 are not rewritten.
            record.rank = -1;
            EncodeFund(record, bytes);
            PutRawBuffer(bytes, sizeof bytes);
            DbUpdate();
        }
        // The walk follows index order and stops at the first key that no longer matches the
        // ticker.
        more = DbNext(index.handle()) && KeyCheck(index.handle(), key) == NDX_KEYMATCH;
    }
    // The loop ends only when more is 0, so 0 is returned here as well.
    return more;
}

CritData::CritData(int mode, const char* tableName, const char* directory) : DBASE(tableName, mode, directory) {
    Define(*this, mode, FundCritFields, FundCritIndex);
}

CritData::CritData() : CritData(NDX_READ, fundcrit, FirstLocalPath(GetEquityPaths())) {}

int CritData::FindCritera(CritDesc* criteria) {
    OpenedIndex index(*this, "fldindx");
    if (!index.ok() || !criteria) return 0;
    char key[NDX_MAXKEY];
    // Only fieldnum and service are needed for the key; without a match *criteria keeps what the
    // caller put there.
    if (CritKey(*this, index.handle(), *criteria, key) <= 0 || !DbSearch(index.handle(), key, NDX_EXACT)) return 0;
    char bytes[kCritDescSize];
    GetRawBuffer(bytes, sizeof bytes);
    *criteria = DecodeCrit(bytes);
    return 1;
}

int CritData::AddCritera(CritDesc* criteria) {
    OpenedIndex index(*this, "fldindx");
    if (!index.ok() || !criteria) return 0;
    char key[NDX_MAXKEY];
    const bool found = CritKey(*this, index.handle(), *criteria, key) > 0 && DbSearch(index.handle(), key, NDX_EXACT);
    // A new record starts from zeros; a stored one keeps its last 16 bytes.
    char bytes[kCritRecordSize] = {};
    // The stored record is read back first because PutRawBuffer replaces all 53 bytes; without
    // this, bytes 37 to 52 would be overwritten with zeros.
    if (found) GetRawBuffer(bytes, sizeof bytes);
    char head[kCritDescSize];
    EncodeCrit(*criteria, head);
    std::copy(head, head + kCritDescSize, bytes);
    PutRawBuffer(bytes, sizeof bytes);
    return Store(*this, found);
}

int DeleteDbaseFiles(const char* stem) {
    QuietErrors quiet;
    // Neither result is checked, so a missing record file does not keep the index file from being
    // deleted.
    TOV_Delete(TablePath(stem, ".ADF").c_str());
    TOV_Delete(TablePath(stem, ".NDX").c_str());
    return 1;
}

int FundamentalFilesExist(const char* stem) {
    QuietErrors quiet;
    // Both files are required, since a table is used through its index.
    return TOV_Access(TablePath(stem, ".ADF").c_str()) > 0 && TOV_Access(TablePath(stem, ".NDX").c_str()) > 0;
}
