// The advanced ticker delete: DoDeleteScreening screens the caller's
// selection of local tickers, DoTickerDelete deletes what passed.
#include "tasks/cdimport.h"

#include "market/quieterrors.h"
#include "platform/base/fixedtext.h"
#include "platform/suiteio/log.h"
#include "rules/rtt.h"
#include "tasks/alllists.h"
#include "tasks/internal/cdscreen.h"
#include "tasks/internal/recordadds.h"

#include <string>

// Two tasks built on the CTictask walk: one screens tickers and adds those that pass to a result
// list, the other deletes the tickers of a source list. Both set the open mode to -1, so
// ProcessTicker calls DoTask without opening anything. The delete collects the symbols it removed
// and updates the user lists in one pass after the walk.
DoDeleteScreening::DoDeleteScreening(TicTaskStruct* task, CDImportStruct* cd, int init, int disable, MasterList* result)
    : CTictask(task, init, disable, 1), options(cd), resultList(result) {
    // Set after the base constructor, which with init nonzero resets the record and would put the
    // mode back to 1.
    taskStruct->tickerOpenMode = -1;
}

void DoDeleteScreening::StartScreening(HWND window) {
    LowerDescriptionText(*options, lowerDescription);
    ll::CopyText(taskStruct->name, "Searching for Symbols");
    if (!CompileScreenRule(window, *options)) return;
    {
        // The result list is the caller's scratch table: its adds commit together.
        RecordAdds adds(*resultList, [&] { return ReadRecords(*resultList, 0); });
        // DoTask adds through this pointer to a local object, so it is set only while StartTask
        // runs.
        results_ = &adds;
        StartTask(window, 0);
        results_ = nullptr;
        adds.Commit();
    }
    // ProcessTicker has deleted the tickers it handled by now, so the rule code is left with none.
    RTTSetTicker(nullptr);
}

void DoDeleteScreening::DoTask() {
    SymDesc record = current.record;
    // The ticker is opened only if ScreenSymbol calls back. OpenTicker passes the mode on, so it
    // is TICKER_READ for that call and -1 again before the next symbol. The callback gives null
    // when opening fails; otherwise ProcessTicker deletes the ticker after DoTask.
    const int passed = ScreenSymbol(*options, record, lowerDescription, [&] {
        taskStruct->tickerOpenMode = TICKER_READ;
        OpenTicker(current.tickerName);
        taskStruct->tickerOpenMode = -1;
        return ticker;
    });
    if (passed) AddResult(results_, *resultList, record);
}

// The final 0 tells the base not to own the master list, so closing it leaves the caller's source
// list alive.
DoTickerDelete::DoTickerDelete(TicTaskStruct* task, CDImportStruct* cd, int init, int disable, MasterList* source)
    : CTictask(task, init, disable, 0), options(cd), sourceList(source) {
    taskStruct->tickerOpenMode = -1;
    taskStruct->mode = 2;
}

void DoTickerDelete::StartDelete(HWND window) {
    if (options->removeFromLists)
        removals = new CDelSymsInAllLists(window);
    else
        statuses = new ChangeListStatuses(window, "");
    ll::CopyText(taskStruct->name, "Deleting Tickers");
    StartTask(window, 0);
    // StartTask has deleted its dialog by now; Dispatch stored a cancel in the flag beforehand.
    if (!cancelled && !stopped) {
        if (removals) removals->DeleteSymbolsInAllLists();
        if (statuses) statuses->ChangeSymbolsInAllLists(0);
    }
    delete removals;  // posts ListChanged for the changed lists
    removals = nullptr;
    delete statuses;
    statuses = nullptr;
}

int DoTickerDelete::OpenMasterList() { return WalkSourceList(*this, sourceList); }

void DoTickerDelete::DoTask() {
    const std::string symbol = current.tickerName;
    // A ticker another program holds stays, so it keeps its place in the lists.
    int deleted = 0;
    {
        QuietErrors quiet;
        deleted = DelTicker(symbol.c_str());
    }
    // A failure is logged and flagged without setting stopped, so the walk continues with the next
    // ticker.
    if (!deleted) {
        TOV_Log((symbol + " - Unable to Delete Ticker").c_str());
        tickerError = 1;
        return;
    }
    if (removals) removals->AddSymbol(symbol.c_str());
    if (statuses) statuses->AddSymbol(symbol.c_str());
}
