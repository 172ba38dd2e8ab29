// Market's life: opening an existing market or making a new one, and the
// close that writes the index ticker, the breadth pages, the breadth header
// (after the pages, so its dates survive on old-type files where record 0
// shares those bytes) and, for a good and dirty market, ".mkt" and master.
#include "market/market.h"

#include "market/calendar.h"
#include "market/datetext.h"
#include "market/internal/blockio.h"
#include "market/marketfile.h"
#include "market/masterlist.h"
#include "market/names.h"
#include "market/paths.h"
#include "market/tickerfile.h"
#include "platform/base/fixedtext.h"
#include "platform/suiteio/files.h"

#include <cstring>
#include <string>

namespace {

// Breadth dates of a market without a breadth file: 1 December 1969, with
// last and interday the day before, so the range is empty.
short EmptyBreadthFirst() { return ctbday(static_cast<short>(dmy_to_j(1, 12, 1969))); }

// Quietly opens a file whose absence is an expected answer.
int OpenQuietly(const std::string& path, int mode) {
    // The library's error setting is saved and put back around the call, so a caller's own choice
    // survives whether or not the file opens. Callers take a result of 1 or more as an open
    // handle.
    const int errors = TOV_GetAutoLibErrors();
    TOV_SetAutoLibErrors(0);
    const int handle = TOV_Open(path.c_str(), mode);
    TOV_SetAutoLibErrors(errors);
    return handle;
}

// 1 when the file exists and is read-only, 0 when writable, -1 when absent.
int ReadOnlyState(const std::string& path) {
    uint8_t attrs[4] = {};
    const int errors = TOV_GetAutoLibErrors();
    TOV_SetAutoLibErrors(0);
    const int ok = TOV_Stat(path.c_str(), attrs);
    TOV_SetAutoLibErrors(errors);
    // A failed stat of whatever cause counts as absent, which the second constructor answers by
    // creating the file.
    if (!ok) return -1;
    return (attrs[0] & 1) ? 1 : 0;
}

bool IsWritableMode(int mode) { return mode == TICKER_READWRITE || mode == TICKER_CREATE; }

}  // namespace

// Sets bad before anything can fail, so a constructor that returns early leaves a market whose
// destructor writes nothing. The last date is one less than the first, which is how an empty range
// is expressed.
void Market::ResetMarket(const char* name) {
    breadth.set_symbol(this);
    bad = 1;
    mktHandle = -1;
    mktMode = TICKER_READ;
    mktNetDrive = 0;
    mktDirectory[0] = ndxFileName[0] = mktFileName[0] = grpFileName[0] = 0;
    mktDescription[0] = 0;
    ndxCusip[0] = 0;
    ll::CopyText(mktSymbol, name ? name : "");
    ll::CopyText(mktCode, "NY");
    mktFirstDate = EmptyBreadthFirst();
    mktLastDate = mktInterdayDate = static_cast<short>(mktFirstDate - 1);
    mktStatus = 'I';
    newType = 0;
    download = 0;
    std::memset(datesAsRead_, 0, sizeof datesAsRead_);
}

// Each early return leaves the market bad as ResetMarket set it. SetGood must stay the last step,
// because it weighs the results of both opens and of the breadth header.
Market::Market(const char* name, int openMode, ClassType, const char* dir, int networkDrive) {
    ResetMarket(name);
    if (openMode == TICKER_CREATE) return;
    ll::CopyText(mktDirectory, dir ? dir : DefaultClassDirectory(ctMarket));
    mktNetDrive = networkDrive;
    mktMode = openMode;
    // The symbol becomes part of a path, so it is checked before FullPath uses it.
    if (!IsSafeFileStem(mktSymbol)) return;

    const std::string headerPath = FullPath(ctMarket, mktSymbol, mktDirectory);
    if (openMode == TICKER_READWRITE) {
        const int readOnly = ReadOnlyState(headerPath);
        if (readOnly < 0) return;
        // A read-only ".mkt" lowers the mode for the index ticker and the breadth file as well,
        // since both are opened with mktMode below.
        if (readOnly) mktMode = TICKER_READ;
    }
    uint8_t block[ll::kMarketBlockSize];
    const int h = OpenQuietly(headerPath, TICKER_READ);
    if (h < 1) return;
    const int got = ll::ReadFileBlocks(h, 0, block, 1);
    TOV_Close(h);
    // ReadFileBlocks returns the bytes read, and a header shorter than one block is refused before
    // it is decoded.
    if (got != ll::kMarketBlockSize) return;
    const ll::MarketHeader header = ll::DecodeMarketHeader(block);
    ll::CopyText(ndxFileName, header.indexSymbol);
    ll::CopyText(mktFileName, header.downloadedName);
    ll::CopyText(grpFileName, header.computedName);
    ll::CopyText(mktCode, header.marketCode);
    ll::CopyText(mktDescription, header.description);
    mktStatus = header.status;
    download = header.download;
    // These names came from the file and are about to become paths, so they are checked before
    // either open.
    if (!NamesAreSafe()) return;

    const bool indexOpen = OpenIndexTicker(mktMode);
    OpenBreadthFile();
    if (mktHandle >= 1 && ReadBreadthHeader()) {
        breadth.set_offset(mktFirstDate);
        // A range of a single day, or an empty one, sets no skew.
        if (mktFirstDate < mktLastDate) breadth.set_skew(mktLastDate);
    }
    attributes = ClassAttributes(ctMarket);
    // Cleared so that merely opening and closing a market does not rewrite ".mkt" and the master
    // record.
    dirty = 0;
    SetGood(indexOpen);
}

Market::Market(const char* name, const char* indexSymbol, const char* downloadedName, const char* computedName,
               int downloaded) {
    ResetMarket(name);
    ll::CopyText(ndxFileName, indexSymbol ? indexSymbol : "");
    ll::CopyText(mktFileName, downloadedName ? downloadedName : "");
    ll::CopyText(grpFileName, computedName ? computedName : "");
    download = downloaded ? 1 : 0;
    // These dates serve a breadth file that is about to be created; for one that exists,
    // ReadBreadthHeader replaces them, and newType too, with what is stored.
    mktFirstDate = GetDosDate();
    mktLastDate = mktInterdayDate = static_cast<short>(mktFirstDate - 1);
    newType = 1;
    if (!IsSafeFileStem(mktSymbol) || !NamesAreSafe()) return;

    const bool indexOpen = OpenIndexTicker(TICKER_READWRITE);
    ll::CopyText(mktDirectory, DefaultClassDirectory(ctMarket));
    mktNetDrive = 0;
    const int readOnly = ReadOnlyState(BreadthPath());
    // The state maps -1 to create, 1 to read and 0 to read/write, so an existing breadth file is
    // not opened in create mode.
    mktMode = readOnly < 0 ? TICKER_CREATE : readOnly ? TICKER_READ : TICKER_READWRITE;
    OpenBreadthFile();
    bool headerOk = false;
    if (mktHandle >= 1) headerOk = mktMode == TICKER_CREATE ? WriteBreadthHeader() : ReadBreadthHeader();
    if (headerOk) breadth.set_offset(mktFirstDate);

    // The code and description come from the ticker part, not from a parameter, so this follows
    // OpenIndexTicker.
    ll::CopyText(mktCode, marketCode);
    ll::CopyText(mktDescription, description);
    attributes = ClassAttributes(ctMarket);
    mktStatus = 'A';
    dirty = 1;
    SetGood(indexOpen && headerOk);
}

Market::~Market() {
    // The index ticker keeps the CUSIP it was opened with.
    ll::CopyText(cusip, ndxCusip);
    // The ticker part is closed first, with its CUSIP back in place. If no index was opened,
    // ndxCusip is still the empty text from ResetMarket.
    Ticker::Close();
    if (mktHandle >= 1) {
        if (!bad) {
            breadth.Flush();
            WriteBreadthHeader();
        }
        // Cached pages are dropped while the handle is still open; for a bad market this discards
        // them unwritten.
        breadth.Discard();
        TOV_Close(mktHandle);
        mktHandle = -1;
    }
    // A breadth page or header write that failed above has set bad, so ".mkt" and master are then
    // left as they were. Master is also left alone when the ".mkt" write fails.
    if (!bad && dirty && mktMode != TICKER_READ && WriteMarketHeader()) UpdateMarketMasterEntry();
}

bool Market::OpenIndexTicker(int tickerMode) {
    MasterList list;
    if (list.status) return false;
    SymDesc record{};
    ll::CopyText(record.ticker, ndxFileName);
    if (!list.FindTicker(&record)) return false;
    // The path comes from a stored record, so it is terminated by force before it is read as text.
    record.path[sizeof record.path - 1] = 0;
    const int good =
        Open(ndxFileName, tickerMode, static_cast<ClassType>(record.classType), record.path, record.netdrive);
    // A market has no CUSIP of its own; the index's is put back on close.
    ll::CopyText(ndxCusip, cusip);
    cusip[0] = 0;
    return good != 0;
}

// No separator is added, so mktDirectory must already end with one.
std::string Market::BreadthPath() { return std::string(mktDirectory) + DetermineBreadthFile() + ".dat"; }

void Market::OpenBreadthFile() {
    const int h = OpenQuietly(BreadthPath(), mktMode);
    mktHandle = h >= 1 ? h : -1;
}

// The current value of bad counts too: a breadth header that failed to read has set it, and two
// open files must not clear it again.
void Market::SetGood(bool indexOpen) { bad = indexOpen && mktHandle >= 1 && !bad ? 0 : 1; }

bool Market::NamesAreSafe() {
    // This is the name not in use: with download set, DetermineBreadthFile gives mktFileName and
    // this gives grpFileName.
    const char* other = download ? grpFileName : mktFileName;
    return IsSafeFileStem(ndxFileName) && IsSafeFileStem(DetermineBreadthFile()) &&
           (!other[0] || IsSafeFileStem(other));
}

int Market::ReadBreadthHeader() {
    if (mktMode == TICKER_CREATE || mktHandle < 1) return 0;
    uint8_t block[ll::kMarketBlockSize];
    // An old-type file may be shorter than a block, but never than its dates.
    if (ll::ReadFileBlocks(mktHandle, 0, block, 1) < 6) {
        bad = 1;
        return 0;
    }
    // The file holds calendar dates and the members hold business days, hence ctbday here and
    // cfbday in WriteBreadthHeader.
    const ll::BreadthDates dates = ll::DecodeBreadthDates(block);
    mktFirstDate = ctbday(dates.first);
    mktLastDate = ctbday(dates.last);
    mktInterdayDate = ctbday(dates.interday);
    newType = ll::HasNewTypeMarker(block) ? 1 : 0;
    // The raw bytes are kept because ctbday loses the difference between a Saturday and its
    // Friday; WriteBreadthHeader needs them to leave unchanged dates exactly as stored.
    std::memcpy(datesAsRead_, block, sizeof datesAsRead_);
    return 1;
}

int Market::WriteBreadthHeader() {
    if (mktHandle < 1 || !IsWritableMode(mktMode)) return 0;
    const ll::BreadthDates dates = {cfbday(mktFirstDate), cfbday(mktLastDate), cfbday(mktInterdayDate)};
    uint8_t block[ll::kMarketBlockSize];
    int size = ll::kMarketBlockSize;
    if (mktMode == TICKER_CREATE) {
        // On a new-type file block 0 holds no records, so it can be built afresh on each call:
        // once at construction and again at close with the final dates.
        ll::NewBreadthHeaderBlock(dates, block);
        newType = 1;
    } else {
        // Block 0 as it is on disk; a short old-type file keeps its length.
        size = ll::ReadFileBlocks(mktHandle, 0, block, 1);
        if (size < 6) return 0;
        // A date is stored again only when its business day changed (a
        // weekend date names its Friday's), and then in its own two bytes:
        // the others keep the bytes they were read with, which an old-type
        // file's record 0 may have overwritten meanwhile. When those are on
        // disk, nothing is written.
        uint8_t wanted[ll::kBreadthDatesSize];
        std::memcpy(wanted, datesAsRead_, sizeof wanted);
        const ll::BreadthDates stored = ll::DecodeBreadthDates(wanted);
        auto keep = [](short storedDay, short day, short encoded) {
            // If the stored last date is a Saturday and mktLastDate is that week's Friday, the
            // business days match and the Saturday stays; if mktLastDate has moved to Monday,
            // Monday's date is stored.
            return ctbday(storedDay) == day ? storedDay : encoded;
        };
        ll::EncodeBreadthDates(
            {keep(stored.first, mktFirstDate, dates.first), keep(stored.last, mktLastDate, dates.last),
             keep(stored.interday, mktInterdayDate, dates.interday)},
            wanted);
        if (std::memcmp(block, wanted, sizeof wanted) == 0) return 1;
        // Just the date bytes are replaced; the rest of the block, which holds records on old-type
        // files, goes back as read.
        std::memcpy(block, wanted, sizeof wanted);
    }
    if (TOV_Seek(mktHandle, 0, TOV_SEEK_SET) < 0 || TOV_Write(mktHandle, block, size) != size) {
        bad = 1;
        return 0;
    }
    return 1;
}

bool Market::WriteMarketHeader() {
    // Checked again because SetName may have changed the symbol since the market was opened.
    if (!IsSafeFileStem(mktSymbol)) return false;
    ll::MarketHeader header{};
    ll::CopyText(header.indexSymbol, ndxFileName);
    ll::CopyText(header.downloadedName, mktFileName);
    ll::CopyText(header.computedName, grpFileName);
    ll::CopyText(header.marketCode, mktCode);
    header.download = download;
    header.status = mktStatus;
    ll::CopyText(header.description, mktDescription);
    uint8_t block[ll::kMarketBlockSize];
    ll::EncodeMarketHeader(header, block);

    // Rewritten in place when present, so a failed write cannot empty it.
    const std::string path = FullPath(ctMarket, mktSymbol, mktDirectory);
    const int h = OpenQuietly(path, TOV_Access(path.c_str()) < 0 ? TOV_MODE_CREATE_RW : TOV_MODE_READWRITE);
    if (h < 1) return false;
    const bool ok = ll::WriteFileBlocks(h, 0, block, 1);
    TOV_Close(h);
    return ok;
}

void Market::UpdateMarketMasterEntry() {
    const std::string equity = FirstLocalPath(GetEquityPaths());
    MasterList list(TICKER_READWRITE, "master", equity.c_str());
    if (list.status) return;
    SymDesc record{};
    ll::CopyText(record.ticker, mktSymbol);
    // When found, the record arrives with its stored path and drive, which are kept; the fields
    // set below are replaced with the market's own.
    const bool listed = list.FindTicker(&record) != 0;
    record.cusip[0] = record.urc[0] = 0;
    ll::CopyText(record.description, mktDescription);
    ll::CopyText(record.market, mktCode);
    record.classType = ctMarket;
    record.FirstDate = mktFirstDate;
    record.LastData = mktLastDate;
    record.LastInterdayDate = mktInterdayDate;
    record.options = 0;
    record.active = mktStatus == 'A';
    if (listed) {
        list.UpdateTicker(&record);
    } else {
        ll::CopyText(record.path, mktDirectory);
        record.netdrive = static_cast<int16_t>(mktNetDrive);
        list.AddTicker(&record);
    }
}

ClassType Market::isA() { return ctMarket; }

void Market::SetIsA(ClassType) {}

// Prices and breadth switch together so both stay on the same period. Weekly records cannot go
// back into a file of daily ones, and VMarketArray::WriteBlock refuses them.
void Market::SetWeeklyOnly(int weekly) {
    if (mktMode != TICKER_READ) return;
    prices.Flush();
    breadth.Flush();
    prices.WeeklyOnly(weekly);
    breadth.WeeklyOnly(weekly);
}

short Market::GetFirstData() {
    short day = firstDate > mktFirstDate ? firstDate : mktFirstDate;
    // Weekday codes run from 0 for Monday to 4 for Friday, so Wednesday 1002 gives 1002 - 2 + 4 =
    // 1004, that week's Friday.
    if (isWeekly()) day = static_cast<short>(day - bdaywk(day) + 4);
    return day;
}

// Records are placed by their distance from this date and none are moved here, so call it before
// breadth pages are written. The cache's offset must change with it.
void Market::SetFirstData(short day) {
    if (mktMode != TICKER_CREATE || !newType) return;
    mktFirstDate = day;
    breadth.set_offset(day);
}

short Market::GetLastData() { return lastDate < mktLastDate ? lastDate : mktLastDate; }

void Market::SetLastData(short day) {
    // No dirty flag is needed for the breadth file, whose header is written at close of any good
    // market; the master record's dates follow only if dirty is set as well.
    if (IsWritableMode(mktMode)) mktLastDate = day;
}

short Market::GetInterdayDate() { return interdayDate < mktInterdayDate ? interdayDate : mktInterdayDate; }

void Market::SetInterdayDate(short day) {
    if (IsWritableMode(mktMode)) mktInterdayDate = day;
}

const char* Market::GetMarketCode() { return mktCode; }

void Market::SetMarketCode(const char* code) {
    ll::CopyText(mktCode, code);
    dirty = 1;
}

const char* Market::GetDescription() { return mktDescription; }

void Market::SetDescription(const char* text) {
    ll::CopyText(mktDescription, text);
    dirty = 1;
}

const char* Market::GetName() { return mktSymbol; }

// Nothing is renamed: the close writes ".mkt" and the master record under the new symbol.
void Market::SetName(const char* name) {
    ll::CopyText(mktSymbol, name);
    dirty = 1;
}

int Market::isActive() { return mktStatus == 'A'; }

void Market::SetActiveStatus(int active) {
    mktStatus = active ? 'A' : 'I';
    dirty = 1;
}

const char* Market::GetNdxFileName() { return ndxFileName; }

// The ticker part stays on the index it was opened with; the new name takes effect at the next
// opening.
void Market::SetNdxFileName(const char* name) {
    ll::CopyText(ndxFileName, name);
    dirty = 1;
}

const char* Market::GetMktFileName() { return mktFileName; }

void Market::SetMktFileName(const char* name) {
    ll::CopyText(mktFileName, name);
    dirty = 1;
}

const char* Market::GetGrpFileName() { return grpFileName; }

void Market::SetGrpFileName(const char* name) {
    ll::CopyText(grpFileName, name);
    dirty = 1;
}

int Market::DownLoad() { return download; }

void Market::SetDownLoad(int downloaded) {
    // This changes which name DetermineBreadthFile returns, but the breadth file already open
    // stays in use.
    download = downloaded ? 1 : 0;
    dirty = 1;
}

const char* Market::DetermineBreadthFile() { return DownLoad() ? GetMktFileName() : GetGrpFileName(); }

short Market::GetMktFirstData() { return mktFirstDate; }

short Market::GetMktLastData() { return mktLastDate; }

short Market::GetMktInterdayDate() { return mktInterdayDate; }

int Market::IsNewMktFileType() { return newType; }

// The two modes can differ: the second constructor asks for the index ticker read/write even when
// the breadth file is read-only.
int Market::IsReadOnly() { return mktMode == TICKER_READ || mode == TICKER_READ; }
