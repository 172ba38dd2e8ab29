// DoCDScreening: the CD's master list walked, each CD ticker opened from the
// CD only when a screen needs its prices, passing records added to the
// caller's result list. A ticker's file is opened under the CD's own
// spelling of its name, upper case, where the name as written is missing.
#include "tasks/cdimport.h"

#include "market/names.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "platform/base/fixedtext.h"
#include "platform/suiteio/log.h"
#include "rules/rtt.h"
#include "tasks/internal/cdnames.h"
#include "tasks/internal/cdscreen.h"
#include "tasks/internal/recordadds.h"
#include "tasks/masterfiles.h"
#include "tasks/masteropen.h"

#include <string>
#include <vector>

DoCDScreening::DoCDScreening(TicTaskStruct* task, CDImportStruct* cd, int init, int disable, MasterList* result)
    : CTictask(task, init, disable, 1), options(cd), resultList(result) {
    taskStruct->tickerOpenMode = -1;
}

DoCDScreening::~DoCDScreening() { delete localList; }

void DoCDScreening::StartScreening(HWND window) {
    delete localList;
    localList = nullptr;
    localSymbols_.reset();
    LowerDescriptionText(*options, lowerDescription);
    ll::CopyText(taskStruct->name, "Searching for Symbols");
    CDSourcePath(*options, cdSource);
    owner = window;
    if (!CompileScreenRule(window, *options)) return;
    if (!OpenUserMasterTickerList()) return;
    {
        // The result list is the caller's scratch table: its adds commit together.
        RecordAdds adds(*resultList, [&] { return ReadRecords(*resultList, 0); });
        results_ = &adds;
        StartTask(window, 0);
        results_ = nullptr;
        adds.Commit();
    }
    RTTSetTicker(nullptr);
    delete localList;
    localList = nullptr;
}

int DoCDScreening::OpenMasterList() {
    if (masterList) return 1;
    while (!MasterFilesExist(cdSource)) {
        GetDialogHost().messageBeep(MB_ICONHAND);
        if (GetDialogHost().messageBox(owner, "The TOV CD is not in the drive\nRetry?", "Error",
                                       MB_YESNO | MB_ICONHAND) != IDYES) {
            stopped = 1;
            return 0;
        }
    }
    masterList = new MasterList(1, "MASTER", cdSource);
    if (masterList->status) {
        delete masterList;
        masterList = nullptr;
        stopped = 1;
        ReportError("Unable to open CD Master Ticker List.");
        return 0;
    }
    masterIndex = masterList->OpenIndex("ticker");
    if (masterIndex < 0) masterIndex = 0;
    return 1;
}

void DoCDScreening::DoMasterList() {
    SetSearchingLine("Searching Master List");
    if (!OpenMasterList()) return;
    const std::vector<SymDesc> records = ReadRecords(*masterList, masterIndex);
    CloseMasterList();
    for (const SymDesc& record : records) {
        VisitMasterRecord(record);
        if (CancelTest()) break;
    }
}

bool DoCDScreening::IsLocal(const char* symbol) {
    if (!localSymbols_) {
        localSymbols_.emplace();
        for (const SymDesc& record : ReadRecords(*localList, localIndex)) localSymbols_->insert(record.ticker);
    }
    return localSymbols_->count(symbol) != 0;
}

void DoCDScreening::OpenTicker(const char*) {}

void DoCDScreening::OpenTickerOnCD() {
    if (ticker) return;
    const std::string symbol = current.tickerName;
    {
        QuietErrors quiet;
        const std::string file = CdFilePath(cdSource, symbol + ".dta");
        if (!file.empty()) ticker = new Ticker(symbol.c_str(), TICKER_READ, ctStock, cdSource, 0, file.c_str());
        if (ticker && ticker->isBad()) {
            delete ticker;
            ticker = nullptr;
        }
        // Else the file services resolve the name as the program spells it.
        if (!ticker) ticker = new Ticker(symbol.c_str(), TICKER_READ, ctStock, cdSource, 0);
    }
    if (!ticker) {
        TOV_Log((symbol + " - Ticker not found").c_str());
        tickerError = 1;
    } else if (ticker->isBad()) {
        TOV_Log((symbol + " - Unable to open").c_str());
        delete ticker;
        ticker = nullptr;
        tickerError = 1;
    }
}

int DoCDScreening::OpenUserMasterTickerList() {
    const char* failure = nullptr;
    localList = OpenFirstMasterList(&failure).release();
    if (!localList) {
        stopped = 1;
        ReportError(failure);
        return 0;
    }
    localIndex = localList->OpenIndex("ticker");
    if (localIndex < 0) localIndex = 0;
    return 1;
}

void DoCDScreening::DoTask() {
    SymDesc record = current.record;
    // The CD's symbols name files; one that is no plain file stem is refused.
    if (!IsSafeFileStem(record.ticker)) {
        TOV_Log((std::string(record.ticker) + " - Unsafe symbol skipped").c_str());
        tickerError = 1;
        return;
    }
    if (options->skipExisting && IsLocal(record.ticker)) return;
    const int passed = ScreenSymbol(*options, record, lowerDescription, [&] {
        OpenTickerOnCD();
        return ticker;
    });
    if (passed) AddResult(results_, *resultList, record);
}
