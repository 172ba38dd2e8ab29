// Ticker's header and split blocks: blocks 0 and 1 of its data file, moved
// between the file and the ticker's fields. A write in read/write mode starts
// from the block as stored, so reserved bytes survive; create mode builds the
// header from zeros and writes an empty split block after it.
#include "market/ticker.h"

#include "market/calendar.h"
#include "market/internal/blockio.h"
#include "market/tickerfile.h"
#include "platform/base/fixedtext.h"

#include <strings.h>
#include <cstring>

namespace {

constexpr int kHeaderBlock = 0, kSplitBlock = 1;

// A short read counts as a failure, so callers never decode a partly filled buffer.
bool ReadWhole(int handle, int block, uint8_t* buffer) {
    return ll::ReadFileBlocks(handle, block, buffer, 1) == ll::kFileBlock;
}

}  // namespace

// Returns 1 once the fields are loaded. Create mode gives 0 and leaves bad alone, since there is
// no stored header to load; a failed read gives 0 with bad set and the ticker's fields as they
// were.
int Ticker::ReadHeader() {
    if (mode == TICKER_CREATE) return 0;
    uint8_t block[ll::kFileBlock];
    if (!ReadWhole(handle, kHeaderBlock, block)) {
        bad = 1;
        return 0;
    }
    ll::TickerHeaderFields h;
    ll::GetDtaHeader(block, h);
    // A stored name that equals the symbol in any case is no CUSIP: for symbol "IBM", a stored
    // "ibm" leaves cusip empty.
    ll::CopyText(cusip, strcasecmp(h.name, symbol) == 0 ? "" : h.name);
    ll::CopyText(description, h.description);
    classType = ll::DtaLetterClass(h.classLetter);
    storeType = h.storeType;
    displayType = h.displayType;
    ll::CopyText(marketCode, h.market);
    // An empty market in the header keeps the value the ticker already has, while rsTicker is
    // replaced even by an empty text.
    if (h.rsMarket[0]) ll::CopyText(rsMarket, h.rsMarket);
    ll::CopyText(rsTicker, h.rsTicker);
    ll::CopyText(userCode, h.userCode);
    options = h.options;
    status = h.status;
    // The header holds calendar days and the ticker business days, so ctbday converts here and
    // cfbday converts back in DtaFields and IddFields.
    firstDate = ctbday(h.firstDate);
    lastDate = ctbday(h.lastDate);
    interdayDate = ctbday(h.interdayDate);
    bad = 0;
    return 1;
}

int Ticker::ReadGroupHeader() {
    if (mode == TICKER_CREATE) return 0;
    uint8_t block[ll::kFileBlock];
    if (!ReadWhole(handle, kHeaderBlock, block)) {
        bad = 1;
        return 0;
    }
    ll::TickerHeaderFields h;
    ll::GetIddHeader(block, h);
    ll::CopyText(description, h.description);
    classType = ll::IddLetterClass(h.classLetter);
    status = h.status;
    if (h.rsMarket[0]) ll::CopyText(rsMarket, h.rsMarket);
    ll::CopyText(rsTicker, h.rsTicker);
    firstDate = ctbday(h.firstDate);
    lastDate = ctbday(h.lastDate);
    interdayDate = ctbday(h.interdayDate);
    // The group header carries neither type, so both are set here rather than left from earlier
    // use.
    storeType = displayType = 'D';
    bad = 0;
    return 1;
}

// Both header writers: the block as stored (mode 2) or zeros (mode 4), the
// fields put by `put`, then block 0 and in create mode a zero split block.
template <class Put>
static int WriteHeaderBlock(int handle, int mode, int& bad, Put put) {
    // Any other mode is refused with 0 but does not mark the ticker bad.
    if (mode != TICKER_READWRITE && mode != TICKER_CREATE) return 0;
    // Two zeroed blocks, 1024 bytes: create mode writes both, the second being the empty split
    // block. Read/write mode loads and writes only the first.
    uint8_t block[2 * ll::kFileBlock] = {};
    if (mode == TICKER_READWRITE && !ReadWhole(handle, kHeaderBlock, block)) {
        bad = 1;
        return 0;
    }
    put(block);
    if (!ll::WriteFileBlocks(handle, kHeaderBlock, block, mode == TICKER_CREATE ? 2 : 1)) {
        bad = 1;
        return 0;
    }
    return 1;
}

// The zero initialisation matters: bytes after each short text stay 0, so two headers with equal
// fields also compare equal byte for byte.
ll::TickerHeaderFields Ticker::DtaFields() {
    ll::TickerHeaderFields h{};
    ll::CopyText(h.name, cusip);
    ll::CopyText(h.description, description);
    h.classLetter = ll::DtaClassLetter(classType);
    h.storeType = storeType;
    h.displayType = displayType;
    ll::CopyText(h.market, marketCode);
    ll::CopyText(h.userCode, userCode);
    h.options = options;
    h.status = status;
    h.firstDate = cfbday(firstDate);
    h.lastDate = cfbday(lastDate);
    h.interdayDate = cfbday(interdayDate);
    ll::CopyText(h.rsMarket, rsMarket);
    ll::CopyText(h.rsTicker, rsTicker);
    return h;
}

ll::TickerHeaderFields Ticker::IddFields() {
    ll::TickerHeaderFields h{};
    ll::CopyText(h.name, ll::GetField(symbol, ll::kIddNameLength));
    ll::CopyText(h.description, description);
    h.classLetter = ll::IddClassLetter(classType);
    h.status = status;
    h.firstDate = cfbday(firstDate);
    h.lastDate = cfbday(lastDate);
    h.interdayDate = cfbday(interdayDate);
    ll::CopyText(h.rsMarket, rsMarket);
    ll::CopyText(h.rsTicker, rsTicker);
    return h;
}

// Gives the fields in the form that suits the ticker's class, without touching the file.
ll::TickerHeaderFields Ticker::ClassHeaderFields() { return IsGroupClass(classType) ? IddFields() : DtaFields(); }

int Ticker::WriteHeader() {
    const ll::TickerHeaderFields h = DtaFields();
    return WriteHeaderBlock(handle, mode, bad, [&](uint8_t* block) { ll::PutDtaHeader(block, h); });
}

int Ticker::WriteGroupHeader() {
    const ll::TickerHeaderFields h = IddFields();
    return WriteHeaderBlock(handle, mode, bad, [&](uint8_t* block) { ll::PutIddHeader(block, h); });
}

int Ticker::ReadSplitInfo() {
    if (mode == TICKER_CREATE) return 0;
    uint8_t block[ll::kFileBlock];
    if (!ReadWhole(handle, kSplitBlock, block)) {
        bad = 1;
        return 0;
    }
    const ll::SplitFields split = ll::GetSplitBlock(block);
    // Unlike the header dates, the split date is stored as a business day and needs no conversion.
    splitDate = split.date;
    splitRatio = ll::SplitRatio(split);
    return 1;
}

// Create mode and a negative splitDate return 0 without setting bad. The block is read first so
// that its reserved bytes survive the write.
int Ticker::WriteSplitInfo() {
    if (mode == TICKER_CREATE || splitDate < 0) return 0;
    uint8_t block[ll::kFileBlock];
    if (!ReadWhole(handle, kSplitBlock, block)) {
        bad = 1;
        return 0;
    }
    // Keeping the later split still counts as success. With 900 stored, a splitDate of 800 writes
    // nothing and returns 1, while 900 or 901 replaces the stored split.
    if (ll::GetSplitBlock(block).date > splitDate) return 1;  // a later split stays
    // The ratio is stored as a whole part and ten-thousandths: 1.5 becomes 1 and 5000.
    ll::PutSplitBlock(block, ll::MakeSplit(static_cast<int16_t>(splitDate), splitRatio));
    if (!ll::WriteFileBlocks(handle, kSplitBlock, block, 1)) {
        bad = 1;
        return 0;
    }
    return 1;
}
