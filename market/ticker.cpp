// Ticker's life: reset, open on a data file with its class defaults, and
// close, which writes changed pages, the header and the master entry back, in
// that order, unless the ticker went bad. The master list is touched only
// when a field changed.
#include "market/ticker.h"

#include "market/calendar.h"
#include "market/internal/masterwriter.h"
#include "market/masterlist.h"
#include "market/names.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/tickerfile.h"
#include "platform/base/fixedtext.h"
#include "platform/suiteio/files.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

// Being noexcept, this allocator makes a new expression yield null without running a constructor
// when calloc fails, so callers test the pointer before they ask isBad().
void* Ticker::operator new(std::size_t size) noexcept { return std::calloc(1, size); }

// Memory comes from calloc above, so it has to go back through free; the virtual destructor lets a
// delete through a Ticker pointer end here for derived objects too.
void Ticker::operator delete(void* object) noexcept { std::free(object); }

Ticker::Ticker() { Reset(); }

Ticker::Ticker(const char* symbol, int mode, ClassType type, const char* directory, int networkDrive)
    : Ticker(symbol, mode, type, directory, networkDrive, nullptr) {}

Ticker::Ticker(const char* symbol, int mode, ClassType type, const char* directory, int networkDrive,
               const char* file) {
    Reset();
    // The header calls made inside Open are virtual, but during construction they resolve to
    // Ticker's own versions, not to those of a derived class.
    if (symbol) Open(symbol, mode, type, directory, networkDrive, file);
}

Ticker::~Ticker() { Close(); }

// Overwrites the handle without closing it, so an open ticker must go through Close first. The
// dates form an empty range, last being first minus one, which makes BindPriceCache leave the skew
// alone and WriteBack skip sizing the file. A splitDate of -1 means the split block has not been
// read yet.
void Ticker::Reset() {
    handle = -1;
    bad = 1;
    mode = TICKER_READ;
    dirty = 0;
    netDrive = 1;
    directory[0] = symbol[0] = cusip[0] = description[0] = reserved[0] = 0;
    userCode[0] = marketCode[0] = rsTicker[0] = rsMarket[0] = 0;
    classType = ctUndefined;
    options = 'N';
    status = 'I';
    storeType = displayType = 'D';
    attributes = 0;
    firstDate = GetDosDate();
    lastDate = interdayDate = static_cast<short>(firstDate - 1);
    splitDate = -1;
    splitRatio = -1.0f;
    headerAsRead = ll::TickerHeaderFields{};
}

// Expects the state Reset leaves: the early returns rely on handle already being -1. bad stays 1
// until a header call succeeds. When the file opens but its header fails, the result is 0 with the
// handle still open, and Close later releases it without writing.
int Ticker::Open(const char* name, int openMode, ClassType type, const char* dir, int networkDrive, const char* file) {
    mode = openMode;
    classType = type;
    netDrive = networkDrive;
    dirty = mode == TICKER_CREATE;
    bad = 1;
    ll::CopyText(symbol, name);
    if (!IsSafeFileStem(symbol)) return 0;
    ll::CopyText(directory, dir ? dir : DefaultClassDirectory(type));
    if (classType == ctUndefined) classType = ctStock;

    const std::string path = file ? file : FullPath(classType, symbol, directory);
    {
        // Opening an existing ticker may fail as an answer; creating one may not.
        std::optional<QuietErrors> quiet;
        if (mode != TICKER_CREATE) quiet.emplace();
        if (mode == TICKER_READWRITE) {
            uint8_t attrs[4] = {};
            if (!TOV_Stat(path.c_str(), attrs)) return 0;
            // With this attribute bit set, the request for writing turns into a read-only open
            // instead of a failure; callers learn of it through IsReadOnly().
            if (attrs[0] & 1) mode = TICKER_READ;
        }
        // A writer shares the file with no writer of another process: the
        // first to close would rewrite what the other wrote.
        handle = TOV_Open(path.c_str(), mode == TICKER_READ ? mode : mode | TOV_MODE_SOLE_WRITER);
    }
    if (handle >= 1) {
        ApplyClassDefaults();
    } else {
        // Zero and negative results both become -1, the one value that Close and the other methods
        // test for a closed ticker.
        handle = -1;
    }
    BindPriceCache();
    // Changes are counted from here on: the setters raise dirty again, and UpdateMasterEntry does
    // nothing while it is 0.
    dirty = 0;
    return !bad;
}

void Ticker::ApplyClassDefaults() {
    // Create mode writes a first header, the other modes read the existing one, and the result,
    // inverted, becomes bad. A class that reaches the default case below calls neither and
    // therefore stays bad.
    auto header = [this](int (Ticker::*write)(), int (Ticker::*read)()) {
        bad = (mode == TICKER_CREATE ? (this->*write)() : (this->*read)()) ? 0 : 1;
    };
    switch (classType) {
    case ctStock:
    case ctWarrant:
        storeType = displayType = 'F';
        attributes = ClassAttributes(classType);
        header(&Ticker::WriteHeader, &Ticker::ReadHeader);
        // Has to follow the header call, since it fills in a code only where the header left none.
        DefaultMarketCode();
        break;
    case ctIndex:
    case ctMutualFund:
    case ctFutures:
        attributes = ClassAttributes(classType);
        header(&Ticker::WriteHeader, &Ticker::ReadHeader);
        DefaultMarketCode();
        break;
    case ctGroup:
    case ctSector:
    case ctMFundGroup:
    case ctPortFGroup:
        attributes = ClassAttributes(classType);
        header(&Ticker::WriteGroupHeader, &Ticker::ReadGroupHeader);
        break;
    default:  // Market opens its own files; anything else has no format
        break;
    }
    // Taken after the default market code is filled in, so that a derived code does not count as a
    // change and cause Close to rewrite the header of an untouched file.
    headerAsRead = ClassHeaderFields();
}

void Ticker::BindPriceCache() {
    prices.set_offset(firstDate);
    prices.set_symbol(this);
    if (firstDate < lastDate) prices.set_skew(lastDate);
}

// The classes must be grouped as in ApplyClassDefaults, or a file would be closed with the other
// format's header. The results are dropped here because a failed writer marks the ticker bad,
// which WriteBack tests afterwards.
void Ticker::WriteClassHeader() {
    switch (classType) {
    case ctStock:
    case ctWarrant:
    case ctIndex:
    case ctMutualFund:
    case ctFutures:
        WriteHeader();
        break;
    case ctGroup:
    case ctSector:
    case ctMFundGroup:
    case ctPortFGroup:
        WriteGroupHeader();
        break;
    default:
        break;
    }
}

// Does nothing on a closed ticker, so a second call is harmless. A bad ticker skips all writing
// but still drops its pages and releases the handle.
void Ticker::Close() {
    if (handle == -1) return;
    if (!bad) {
        const ll::TickerHeaderFields now = ClassHeaderFields();
        // A created file gets its header again even if no field differs. The master entry follows
        // only a successful write-back, so the list does not advertise dates the file failed to
        // store.
        if (WriteBack(mode == TICKER_CREATE || std::memcmp(&now, &headerAsRead, sizeof now) != 0)) UpdateMasterEntry();
    }
    prices.Discard();
    TOV_Close(handle);
    handle = -1;
}

bool Ticker::WriteBack(bool header) {
    prices.Flush();
    // bad is tested again because flushing the pages may have set it; a header must not follow
    // pages that were not stored.
    if (bad || !header || (mode != TICKER_READWRITE && mode != TICKER_CREATE)) return !bad;
    // Days whose records are all zero may never have been written, and the
    // file must still hold their blocks, as zeros, before a header claims them.
    const int size = ll::PriceRecordSize(storeType, attributes & ATTR_OPENINT);
    if (size && lastDate >= firstDate) {
        // Counts the blocks up to the one holding lastDate. If a block held 32 records, days 100
        // to 163 would give 63 / 32 = 1, plus 1, so two record blocks after those in front. The
        // file is extended when shorter and is not cut when longer.
        const int32_t blocks = ll::kFirstRecordBlock + (lastDate - firstDate) / ll::RecordsPerBlock(size) + 1;
        const int32_t length = TOV_Seek(handle, 0, TOV_SEEK_END);
        if (length < 0 || (length < blocks * ll::kFileBlock && !TOV_ChangeFileSize(handle, blocks * ll::kFileBlock)))
            bad = 1;
    }
    if (!bad) WriteClassHeader();
    return !bad;
}

// Leaves the symbol, path and network flag alone: an existing record keeps its own, and
// UpdateMasterEntry sets them for a new one.
void Ticker::FillMasterRecord(SymDesc& record) {
    ll::CopyText(record.cusip, cusip);
    ll::CopyText(record.description, description);
    ll::CopyText(record.market, marketCode);
    ll::CopyText(record.urc, userCode);
    record.classType = static_cast<int16_t>(classType);
    record.FirstDate = firstDate;
    record.LastData = lastDate;
    record.LastInterdayDate = interdayDate;
    record.active = status == 'A';
    record.options = options == 'Y';
}

// A record that would be written as it is stored is left alone.
void Ticker::UpdateMasterEntry() {
    if (mode == TICKER_READ || !dirty) return;
    ll::WithWritableMasterList([this](MasterList& list) {
        SymDesc record{};
        ll::CopyText(record.ticker, symbol);
        if (list.FindTicker(&record)) {
            const SymDesc stored = record;
            FillMasterRecord(record);
            if (std::memcmp(&stored, &record, sizeof record) != 0) list.UpdateTicker(&record);
        } else {
            FillMasterRecord(record);
            ll::CopyText(record.path, directory);
            record.netdrive = static_cast<int16_t>(netDrive);
            list.AddTicker(&record);
        }
    });
}

// A stored code wins. Otherwise the length before a dash decides: "ABC-A" gives "NY", "ABCD-A"
// gives "OC". The dash is looked for before the "@", so a symbol with both follows the dash rule.
// "ABC@T" gives "TO", and a plain symbol goes by its whole length.
void Ticker::DefaultMarketCode() {
    if (marketCode[0]) return;
    const char* code;
    if (const char* dash = std::strchr(symbol, '-')) {
        code = dash - symbol > 3 ? "OC" : "NY";
    } else if (const char* at = std::strchr(symbol, '@')) {
        code = at[1] == 'T' ? "TO" : "NY";
    } else {
        code = std::strlen(symbol) > 3 ? "OC" : "NY";
    }
    ll::CopyText(marketCode, code);
}

// Until Close below, a return of 0 leaves the current ticker open and unchanged. After it the old
// ticker is gone, and a failed Open leaves this object bad.
int Ticker::ChangeToTicker(const char* name, ClassType type, const char* dir, int networkDrive) {
    if (handle == -1) return 0;
    SymDesc record{};
    if (type == ctUndefined) {
        const std::string equity = FirstLocalPath(GetEquityPaths());
        MasterList list(TICKER_READ, "master", equity.c_str());
        if (list.status) return 0;
        ll::CopyText(record.ticker, name);
        if (!list.FindTicker(&record)) return 0;
        type = static_cast<ClassType>(record.classType);
        record.path[sizeof record.path - 1] = 0;
        dir = record.path;
        networkDrive = record.netdrive;
    }
    // The arguments may point into this object's own fields, which Reset clears.
    const int keepMode = mode;
    const std::string keepName = name ? name : "";
    const std::string keepDir = dir ? dir : "";
    // Close must come before Reset, which would wipe the handle and the fields that Close writes
    // back.
    Close();
    Reset();
    // The original pointer is tested, so that a null directory still selects the class's default
    // instead of an empty path.
    return Open(keepName.c_str(), keepMode, type, dir ? keepDir.c_str() : nullptr, networkDrive);
}
