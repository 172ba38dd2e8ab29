// The stored bytes of the fundamentals records, field by field at the
// offsets the tables define (little-endian, doubles unaligned), and the keys
// of their indexes.
#pragma once

#include "fundamentals/fundtables.h"

namespace ll::fund {

GORLAN32_API void EncodeFund(const FundDesc& record, char (&bytes)[kFundRecordSize]);
GORLAN32_API FundDesc DecodeFund(const char (&bytes)[kFundRecordSize]);
void EncodeCrit(const CritDesc& criteria, char (&bytes)[kCritDescSize]);
CritDesc DecodeCrit(const char (&bytes)[kCritDescSize]);

// Key of "fdata": (ticker, service, field); of "fldindx": (field, service);
// of a ticker's "fdata" records: the ticker alone. Each returns the key's
// length, -1 when it cannot be made.
GORLAN32_API int FundKey(DBASE& table, int index, const FundDesc& record, char* key);
int TickerKey(DBASE& table, int index, const char* ticker, char* key);
int CritKey(DBASE& table, int index, const CritDesc& criteria, char* key);

}  // namespace ll::fund

namespace ll::fund {

// An index of a table open for the length of one call. Opening it by name
// and the look-ups that follow read in one read transaction, so the file is
// locked once for them (a write ends it and commits on its own).
class OpenedIndex {
public:
    OpenedIndex(DBASE& table, const char* name)
        : reads_(table), table_(table), handle_(table.status ? -1 : table.OpenIndex(name)) {}
    ~OpenedIndex() {
        if (handle_ > 0) table_.CloseIndex(handle_);
    }
    OpenedIndex(const OpenedIndex&) = delete;
    OpenedIndex& operator=(const OpenedIndex&) = delete;
    bool ok() const { return handle_ > 0; }
    int handle() const { return handle_; }

private:
    TBtree::ReadRun reads_;
    DBASE& table_;
    int handle_;
};

}  // namespace ll::fund
