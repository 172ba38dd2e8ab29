// Record bytes and index keys of the fundamentals tables. Offsets are those
// of the field lists in fundtables.cpp.
#include "fundamentals/internal/records.h"

#include "platform/base/fixedtext.h"
#include "platform/base/le.h"

#include <cstring>

namespace ll::fund {

// Converts the fundamentals structs to and from fixed byte layouts and builds index keys from the
// same fields. Each encoder and its decoder must agree on every offset, since nothing in the bytes
// marks where a field begins. Numbers pass through the load and store helpers one at a time, so
// struct padding stays out of the records. The key makers copy fields into locals and pass MakeKey
// a type string with their addresses.
void EncodeFund(const FundDesc& r, char (&b)[kFundRecordSize]) {
    PutField(b, 9, GetField(r.tick, sizeof r.tick - 1));
    b[9] = r.service;
    StoreI16(b + 10, r.fieldnum);
    StoreI16(b + 12, r.bdte);
    StoreF64(b + 14, r.value);
    StoreI16(b + 22, r.rank);
}

FundDesc DecodeFund(const char (&b)[kFundRecordSize]) {
    FundDesc r{};
    CopyText(r.tick, GetField(b, 9));
    r.service = b[9];
    r.fieldnum = LoadI16(b + 10);
    r.bdte = LoadI16(b + 12);
    r.value = LoadF64(b + 14);
    r.rank = LoadI16(b + 22);
    return r;
}

// Fields are packed without gaps: the double at 7 fills bytes 7 to 14, so LowerLimit starts at the
// odd offset 15.
void EncodeCrit(const CritDesc& c, char (&b)[kCritDescSize]) {
    StoreI16(b + 0, c.fieldnum);
    b[2] = c.service;
    StoreI16(b + 3, c.rank);
    b[5] = c.order;
    b[6] = c.source;
    StoreF64(b + 7, c.weight);
    StoreI16(b + 15, c.LowerLimit);
    StoreF64(b + 17, c.LowerValue);
    b[25] = c.lsign;
    StoreI16(b + 26, c.UpperLimit);
    StoreF64(b + 28, c.UpperValue);
    b[36] = c.usign;
}

CritDesc DecodeCrit(const char (&b)[kCritDescSize]) {
    CritDesc c{};
    c.fieldnum = LoadI16(b + 0);
    c.service = b[2];
    c.rank = LoadI16(b + 3);
    c.order = b[5];
    c.source = b[6];
    c.weight = LoadF64(b + 7);
    c.LowerLimit = LoadI16(b + 15);
    c.LowerValue = LoadF64(b + 17);
    c.lsign = b[25];
    c.UpperLimit = LoadI16(b + 26);
    c.UpperValue = LoadF64(b + 28);
    c.usign = b[36];
    return c;
}

int FundKey(DBASE& table, int index, const FundDesc& r, char* key) {
    char tick[sizeof r.tick];
    CopyText(tick, GetField(r.tick, sizeof r.tick - 1));  // the caller's text may be unterminated
    char service = r.service;
    int16_t field = r.fieldnum;
    // The letters of the type string and the addresses after it must match in kind and order; here
    // the service precedes the field, while CritKey puts the field first.
    return table.MakeKey(index, key, "sci", tick, &service, &field);
}

int TickerKey(DBASE& table, int index, const char* ticker, char* key) {
    char tick[9];
    // Eight characters is the longest ticker that fits with its terminator; nine or more, or a
    // null pointer, gives -1.
    if (!ticker || std::strlen(ticker) >= sizeof tick) return -1;  // cut, it would name another ticker
    CopyText(tick, ticker);
    return table.MakeKey(index, key, "s", tick);
}

int CritKey(DBASE& table, int index, const CritDesc& c, char* key) {
    int16_t field = c.fieldnum;
    char service = c.service;
    return table.MakeKey(index, key, "ic", &field, &service);
}

}  // namespace ll::fund
