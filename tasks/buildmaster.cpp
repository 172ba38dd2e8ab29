// The scan of a master-list build: every ".dta" of the equity directories,
// then every ".idd" of the group and portfolio directories, then every ".mkt"
// of the market directories, each identified from its own header and added
// to the scratch table unless its symbol is there already. So the first
// directory in path order, and .dta before .idd before .mkt, decides which
// file a symbol stands for.
#include "tasks/buildmaster.h"

#include "market/masterlist.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/remotepaths.h"
#include "market/ticker.h"
#include "market/tokens.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/files.h"
#include "tasks/dlgutil.h"
#include "tasks/internal/mastercatchup.h"
#include "tasks/masterfiles.h"
#include "tasks/ticlist.h"

#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

// The scratch table is the build's alone and starts empty, so the keys of the
// symbols given to it tell whether one is there without a search of it.
struct CBuildMaster::Added {
    int index = 0;  // the scratch table's "ticker" index
    std::unordered_set<std::string> keys;
};

namespace {

// Reads the first header block of the symbol's data file in the directory.
bool ReadHeader(ClassType type, const char* symbol, const std::string& directory, unsigned char* header) {
    const int handle = TOV_Open(FullPath(type, symbol, directory.c_str()), TOV_MODE_READ);
    if (handle < 1) return false;
    const bool read = TOV_Read(handle, header, kTickerHeaderSize) == kTickerHeaderSize;
    TOV_Close(handle);
    return read;
}

}  // namespace

CBuildMaster::CBuildMaster(HWND ownerWindow) : owner(ownerWindow), disableOwner(1) {}

CBuildMaster::CBuildMaster(HWND ownerWindow, int disable) : owner(ownerWindow), disableOwner(disable) {
    // The port has no pop-up chain: the window given is the owner.
    progress = std::make_unique<ModelessDlgUtil>(owner, disableOwner);
    if (progress->isBad()) failed = 1;
}

CBuildMaster::~CBuildMaster() = default;

bool CBuildMaster::Stopped() { return failed || progress->Canceled(); }

void CBuildMaster::StartBuild() {
    if (!progress) progress = std::make_unique<ModelessDlgUtil>(owner, disableOwner);
    if (progress->isBad()) {
        failed = 1;
        progress.reset();
        return;
    }
    directory = FirstLocalPath(GetEquityPaths());
    if (!MasterFilesExist(directory.c_str())) progress->HideCancelButton();

    int ticlist = GetPrivateProfileInt("Dorvan", "TICLIST.DAT", -1, GetProfileName());
    if (ticlist < 0) {
        WritePrivateProfileString("Dorvan", "TICLIST.DAT", "0", GetProfileName());
        ticlist = 0;
    }
    const int sortWord = GetPrivateProfileInt("Dorvan", "Sort", 257, GetProfileName());
    progress->SetTitle("Building Master Ticker List");

    before_ = std::make_unique<ll::MasterCatchUp>(directory, "master");
    int ticlistHandle = -1;
    {
        QuietErrors quiet;
        scratch = std::make_unique<MasterList>(4, kScratchTable, directory.c_str());
        if (scratch->status) failed = 1;
    }
    if (!failed) {
        char indexName[34];
        SetUpSortFlags(sortWord, scratch.get(), indexName);
        added_ = std::make_unique<Added>();
        added_->index = scratch->OpenIndex("ticker");
    }
    if (!failed && ticlist) {
        const std::string file = directory + kScratchTable + ".dat";
        if (TOV_Access(file.c_str()) > 0) TOV_Delete(file.c_str());
        ticlistHandle = TOV_Open(file.c_str(), TOV_MODE_CREATE);
        if (ticlistHandle < 1) failed = 1;
    }

    {
        // The scratch table is this build's alone until it is installed, so its
        // records commit together, once the scan is through.
        std::unique_ptr<TBtree::WriteRun> records;
        if (!failed) records = std::make_unique<TBtree::WriteRun>(*scratch);
        // Each folder's file system is looked at once, not once a file.
        RemoteAnswersKept remote;
        ScanDirectories(GetEquityPaths(), ".dta", ticlistHandle);
        ScanDirectories(GetGroupPaths(), ".idd", -1);
        ScanDirectories(GetProfitPaths(), ".idd", -1);
        ScanDirectories(GetMarketPaths(), ".mkt", -1);
        if (records && records->ok() && !Stopped() && !records->commit()) failed = 1;
    }
    if (added_ && added_->index > 0) scratch->CloseIndex(added_->index);
    added_.reset();
    scratch.reset();

    if (ticlistHandle >= 1) TOV_Close(ticlistHandle);
    if (Stopped()) {
        failed = 1;
        DeleteScratchFiles(directory, ticlist != 0);
    }
    progress.reset();
}

void CBuildMaster::ScanDirectories(const char* pathList, const char* extension, int ticlistHandle) {
    const std::vector<std::string> directories = ll::ListItems(pathList);
    for (std::size_t at = 0; at < directories.size() && !Stopped(); ++at) {
        const bool withTiclist = at == 0 && ticlistHandle >= 1;
        const std::string pattern = directories[at] + "*" + extension;
        alignas(8) char state[TOV_FIND_STATE_SIZE];
        const char* name;
        {
            QuietErrors quiet;
            name = TOV_FindFirst(pattern.c_str(), state);
        }
        for (; name && !Stopped(); name = TOV_FindNext(state)) {
            const std::string file = name;
            const std::string stem = file.substr(0, file.rfind('.'));
            unsigned char record[kTiclistRecordSize] = {};
            const int added = AddFile(stem.c_str(), directories[at] + file, withTiclist ? record : nullptr);
            if (withTiclist) TOV_Write(ticlistHandle, record, sizeof record);
            if (added < 0) break;
        }
    }
}

int CBuildMaster::AddFile(const char* stem, const std::string& listedFile, unsigned char* ticlistRecord) {
    SymDesc record{};
    ClassType type;
    {
        QuietErrors quiet;
        type = IdSymbol(stem, record, listedFile);
    }
    if (type == ctUndefined) return 0;
    progress->SetLine1(ClassToString(type));
    progress->SetLine2(record.ticker);
    progress->SetLine3(record.description);
    if (!Add(record)) return -1;
    if (ticlistRecord) {
        QuietErrors quiet;
        unsigned char header[kTickerHeaderSize];
        if (ReadHeader(type, record.ticker, directory, header)) FillTiclistRecord(ticlistRecord, record, header);
    }
    return 1;
}

bool CBuildMaster::Add(SymDesc& record) {
    char symbol[sizeof record.ticker] = {};
    std::memcpy(symbol, record.ticker, sizeof symbol - 1);
    char key[NDX_MAXKEY];
    const int length = added_ && added_->index > 0 ? scratch->MakeKey(added_->index, key, "s", symbol) : 0;
    if (length <= 0) return scratch->AddTicker(&record);
    if (!added_->keys.emplace(key, static_cast<std::size_t>(length)).second) return true;  // there already
    scratch->PutRawBuffer(reinterpret_cast<const char*>(&record), sizeof record);
    return scratch->DbAdd();
}
