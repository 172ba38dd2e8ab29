// The ticker factory: opening, deleting, renaming and re-basing tickers by
// symbol through the master list of the first equity directory. Every name is
// checked before it reaches a path, and a failed step leaves the data file and
// the master record as they were.
#include "market/factory.h"

#include "market/calendar.h"
#include "market/market.h"
#include "market/masterlist.h"
#include "market/names.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/tempticker.h"
#include "market/ticker.h"
#include "market/tickerfile.h"
#include "platform/base/fixedtext.h"
#include "platform/suiteio/files.h"

#include <string>

namespace {

// Read afresh on each call, so the list being opened follows the first directory of the current
// equity paths.
std::string MasterDirectory() { return FirstLocalPath(GetEquityPaths()); }

// The first eight characters of a symbol, when they can stand as a file stem.
bool SafeSymbol(const char* symbol, char (&out)[9]) {
    ll::CopyText(out, symbol);
    return symbol && IsSafeFileStem(out);
}

// The class and directory come from the record but the file name comes from the caller, which lets
// RenTicker build the old and the new path from one record.
std::string DataPath(const SymDesc& record, const char* symbol) {
    char directory[80];
    ll::CopyText(directory, record.path);
    return FullPath(static_cast<ClassType>(record.classType), symbol, directory);
}

// A Market or a Ticker of the symbol, opened; null when it is bad.
Ticker* Construct(const char* name, int mode, ClassType type, const char* directory, int netDrive) {
    Ticker* ticker = type == ctMarket ? new Market(name, mode, type, directory, netDrive)
                                      : new Ticker(name, mode, type, directory, netDrive);
    // A failed open shows only through isBad, so the object is deleted here and callers need to
    // test for null alone. A ticker that is returned belongs to the caller.
    if (ticker && ticker->isBad()) {
        delete ticker;
        return nullptr;
    }
    return ticker;
}

// A listed symbol's ticker, as the record places it.
Ticker* ConstructListed(const char* name, int mode, const SymDesc& record) {
    char path[80];
    ll::CopyText(path, record.path);
    return Construct(name, mode, static_cast<ClassType>(record.classType), path, record.netdrive);
}

}  // namespace

Ticker* ll::OpenListedTicker(const SymDesc& record, int mode) {
    char name[9];
    if (!SafeSymbol(record.ticker, name)) return nullptr;
    return ConstructListed(name, mode, record);
}

Ticker* GetTicker(const char* symbol, int mode, ClassType type) {
    char name[9];
    if (!SafeSymbol(symbol, name)) return nullptr;
    const std::string master = MasterDirectory();
    SymDesc record{};
    ll::CopyText(record.ticker, name);
    // Three outcomes: negative ends the call, positive means the record is filled from the list,
    // and zero means the symbol is not listed, which is the only case that goes on to probe the
    // data directories.
    const int listed = MasterList::FindListed(master.c_str(), &record);
    if (listed < 0) return nullptr;
    if (listed) return ConstructListed(name, mode, record);
    // A data file exists but the list lacks it, so its record is added before the ticker opens and
    // later calls find it listed. If the list cannot be opened or refuses the record, the result
    // is null even though the file is there.
    if (IdSymbol(name, record) != ctUndefined) {
        MasterList list(TICKER_READWRITE, "master", master.c_str());
        if (list.status || !list.AddTicker(&record)) return nullptr;
        return ConstructListed(name, mode, record);
    }
    // Neither a record nor a file was found, so the caller's class picks the directory, with stock
    // standing in when no class was given.
    if (type == ctUndefined) type = ctStock;
    return Construct(name, mode, type, DefaultClassDirectory(type), 0);
}

int DelTicker(const char* symbol) {
    char name[9];
    if (!SafeSymbol(symbol, name)) return 0;
    MasterList list(TICKER_READWRITE, "master", MasterDirectory().c_str());
    if (list.status) return 0;
    SymDesc record{};
    ll::CopyText(record.ticker, name);
    if (!list.FindTicker(&record)) return 0;
    const std::string path = DataPath(record, name);
    QuietErrors quiet;
    // The file goes before the record: when it is missing or cannot be deleted, the function
    // returns with the record still listed.
    if (TOV_Access(path.c_str()) < 0 || TOV_Delete(path.c_str()) < 0) return 0;
    return list.DelTicker(&record) ? 1 : 0;
}

int RenTicker(const char* oldSymbol, const char* newSymbol) {
    char oldName[9], newName[9];
    if (!SafeSymbol(oldSymbol, oldName) || !SafeSymbol(newSymbol, newName)) return 0;
    MasterList list(TICKER_READWRITE, "master", MasterDirectory().c_str());
    if (list.status) return 0;
    SymDesc record{}, existing{};
    ll::CopyText(record.ticker, oldName);
    ll::CopyText(existing.ticker, newName);
    // The old name must be listed and the new one must not. Names are compared after the cut to
    // eight characters, so two symbols that differ only from the ninth on count as the same name
    // and are refused.
    if (!list.FindTicker(&record) || list.FindTicker(&existing)) return 0;
    const std::string oldPath = DataPath(record, oldName);
    const std::string newPath = DataPath(record, newName);
    QuietErrors quiet;
    // An unlisted file may already hold the new name, so the path is tested as well as the list.
    // The file is renamed first because that step can be undone if the list then refuses a change.
    if (TOV_Access(newPath.c_str()) >= 0 || TOV_Rename(oldPath.c_str(), newPath.c_str()) != 0) return 0;
    if (!list.DelTicker(&record)) {
        TOV_Rename(newPath.c_str(), oldPath.c_str());
        return 0;
    }
    // The change is made on a copy, since record must keep the old name for the rollback below.
    SymDesc renamed = record;
    ll::CopyText(renamed.ticker, newName);
    // By now both the file and the list have changed, so both are put back: the file gets its old
    // name and the old record is added again.
    if (!list.AddTicker(&renamed)) {
        TOV_Rename(newPath.c_str(), oldPath.c_str());
        list.AddTicker(&record);
        return 0;
    }
    return 1;
}

int ChangeTickerStartDate(const char* symbol, short firstDate) {
    TempTicker copy(symbol, 1);
    if (copy.isBad()) return 0;
    Ticker* real = GetTicker(symbol, TICKER_READ, ctUndefined);
    if (!real) return 0;
    // A last date before the first marks a ticker without data. With a firstDate of 100 the last
    // dates become 99, so the range stays empty once the first date is 100. The test needs the old
    // first date and so must run before SetFirstData.
    if (copy.GetLastData() < copy.GetFirstData()) {
        copy.SetLastData(static_cast<short>(firstDate - 1));
        copy.SetInterdayDate(static_cast<short>(firstDate - 1));
    }
    copy.SetFirstData(firstDate);
    // The prices come from the real ticker and go into the copy after its first date has moved.
    // The real ticker is deleted before Save, and a failed copy skips Save altogether.
    const int copied = copy.GetPriceArray().CopyData(real->GetPriceArray(), kNoDate);
    delete real;
    return copied && copy.Save() ? 1 : 0;
}
