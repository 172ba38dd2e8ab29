// IdSymbol: identifies a symbol that the master list lacks by probing the
// data directories in the order the settings list them (ticker files, then
// group and portfolio files, then markets) and fills a master record from the
// header of the first file found.
#include "market/calendar.h"
#include "market/marketfile.h"
#include "market/masterlist.h"
#include "market/names.h"
#include "market/paths.h"
#include "market/ticker.h"
#include "market/tickerfile.h"
#include "market/tokens.h"
#include "platform/base/fixedtext.h"
#include "platform/suiteio/files.h"

#include <strings.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The first bytes of a file: true when it opened; short files read as zeros.
bool ReadStart(const std::string& path, uint8_t* buffer, int size) {
    const int handle = TOV_Open(path.c_str(), TOV_MODE_READ);
    if (handle < 1) return false;
    std::memset(buffer, 0, static_cast<size_t>(size));
    int done = 0;
    // One call may return fewer bytes than asked, so reading goes on until the buffer is full. End
    // of file and a read error both just stop the loop, and the bytes not reached keep the zeros
    // set above.
    while (done < size) {
        const int n = TOV_Read(handle, buffer + done, size - done);
        if (n <= 0) break;
        done += n;
    }
    TOV_Close(handle);
    return true;
}

// A file a directory listing has just given is taken to exist without a look.
bool Exists(const std::string& path, const std::string& listed) {
    // The paths are compared as exact text, so a listed file spelled in another way is still
    // looked up on disk.
    return path == listed || TOV_Access(path.c_str()) > 0;
}

void SetLocation(SymDesc& record, const std::string& directory) {
    ll::CopyText(record.path, directory.c_str());
    // The test runs on the path as stored in the record, so the copy has to come first.
    record.netdrive = static_cast<int16_t>(IsPathRemote(record.path) ? 1 : 0);
}

// File headers hold calendar days while the master record holds business days, so each date is
// converted here.
void SetDates(SymDesc& record, int16_t first, int16_t last, int16_t interday) {
    record.FirstDate = ctbday(first);
    record.LastData = ctbday(last);
    record.LastInterdayDate = ctbday(interday);
}

ClassType FromTickerHeader(const char* symbol, const std::string& dir, const uint8_t* header, SymDesc& record) {
    ll::TickerHeaderFields h;
    ll::GetDtaHeader(header, h);
    record.classType = static_cast<int16_t>(ll::DtaLetterClass(h.classLetter));
    ll::CopyText(record.ticker, symbol);
    // The header's name is kept only when it differs from the symbol, ignoring case. For symbol
    // abc, a header name of ABC leaves the field empty, while XYZ is stored.
    ll::CopyText(record.cusip, strcasecmp(h.name, symbol) == 0 ? "" : h.name);
    ll::CopyText(record.description, h.description);
    ll::CopyText(record.market, h.market);
    record.active = h.status == 'A';
    record.options = h.options == 'Y';
    ll::CopyText(record.urc, h.userCode);
    SetDates(record, h.firstDate, h.lastDate, h.interdayDate);
    SetLocation(record, dir);
    return static_cast<ClassType>(record.classType);
}

// Only a file that does not open gives ctUndefined here; a short one is decoded with zeros in
// place of its missing bytes.
ClassType FromTickerFile(const char* symbol, const std::string& dir, SymDesc& record) {
    uint8_t header[kDtaHeaderBytes];
    if (!ReadStart(dir + symbol + ".dta", header, sizeof header)) return ctUndefined;
    return FromTickerHeader(symbol, dir, header, record);
}

ClassType FromGroupFile(const char* symbol, const std::string& dir, SymDesc& record) {
    uint8_t header[128];
    if (!ReadStart(dir + symbol + ".idd", header, sizeof header)) return ctUndefined;
    ll::TickerHeaderFields h;
    ll::GetIddHeader(header, h);
    record.classType = static_cast<int16_t>(ll::IddLetterClass(h.classLetter));
    ll::CopyText(record.ticker, symbol);
    // These fields are not taken from a group header, so they are cleared to keep values the
    // caller's record held before from passing as this symbol's.
    record.cusip[0] = record.market[0] = record.urc[0] = 0;
    record.options = 0;
    ll::CopyText(record.description, h.description);
    record.active = h.status == 'A';
    SetDates(record, h.firstDate, h.lastDate, h.interdayDate);
    SetLocation(record, dir);
    return static_cast<ClassType>(record.classType);
}

ClassType FromMarketFile(const char* symbol, const std::string& dir, SymDesc& record) {
    uint8_t block[ll::kMarketBlockSize];
    if (!ReadStart(dir + symbol + ".mkt", block, sizeof block)) return ctUndefined;
    const ll::MarketHeader h = ll::DecodeMarketHeader(block);
    // The market file holds no dates that are used here. They come from a second file in the same
    // directory, whose name depends on whether the market is downloaded or computed.
    const char* breadth = h.download ? h.downloadedName : h.computedName;
    uint8_t dates[6];
    // The name was read from a file, so it is checked before it becomes part of a path. Failing
    // here leaves the record untouched, with the ctUndefined that IdSymbol set.
    if (!IsSafeFileStem(breadth) || !ReadStart(dir + breadth + ".dat", dates, sizeof dates)) return ctUndefined;
    ll::CopyText(record.ticker, symbol);
    ll::CopyText(record.description, h.description);
    ll::CopyText(record.market, h.marketCode);
    record.active = h.status == 'A';
    // The first six bytes are three two-byte dates: first at offset 0, last at 2, interday at 4.
    SetDates(record, ll::DecodeHeaderDate(dates), ll::DecodeHeaderDate(dates + 2), ll::DecodeHeaderDate(dates + 4));
    SetLocation(record, dir);
    record.classType = ctMarket;
    return ctMarket;
}

}  // namespace

ClassType IdSymbol(const char* symbol, SymDesc& record) { return IdSymbol(symbol, record, std::string()); }

ClassType IdSymbol(const char* symbol, SymDesc& record, const std::string& listedFile) {
    // Set before any check, so that each early return leaves the record marked as unidentified.
    record.classType = ctUndefined;
    char name[9];
    ll::CopyText(name, symbol);
    if (!symbol || !IsSafeFileStem(name)) return ctUndefined;
    // The first file found decides. If it then fails to open, the result is ctUndefined and later
    // directories are not tried.
    for (const std::string& dir : ll::ListItems(GetEquityPaths()))
        if (Exists(dir + name + ".dta", listedFile)) return FromTickerFile(name, dir, record);
    // Both lists are searched for the same extension, with all group directories ahead of the
    // first portfolio directory.
    for (auto paths : {&GetGroupPaths, &GetProfitPaths})
        for (const std::string& dir : ll::ListItems(paths()))
            if (Exists(dir + name + ".idd", listedFile)) return FromGroupFile(name, dir, record);
    // Markets come last, so a symbol with both a .dta and a .mkt file is identified by its .dta
    // file.
    for (const std::string& dir : ll::ListItems(GetMarketPaths()))
        if (Exists(dir + name + ".mkt", listedFile)) return FromMarketFile(name, dir, record);
    return ctUndefined;
}

// Takes the header bytes from the caller in place of reading the file again, so the buffer must
// hold a whole .dta header.
ClassType IdWrittenTicker(const char* symbol, const char* directory, const uint8_t* header, SymDesc& record) {
    record.classType = ctUndefined;
    char name[9];
    ll::CopyText(name, symbol);
    if (!symbol || !directory || !IsSafeFileStem(name)) return ctUndefined;
    // The file is the one IdSymbol finds only where its folder is probed first.
    const std::vector<std::string> equity = ll::ListItems(GetEquityPaths());
    // With equity directories A and B, a file written to B may be hidden by one of the same name
    // in A, so only a full probe gives the right answer. The comparison is exact, and a different
    // spelling of the first directory merely costs that probe.
    if (equity.empty() || equity.front() != directory) return IdSymbol(symbol, record);
    return FromTickerHeader(name, equity.front(), header, record);
}
