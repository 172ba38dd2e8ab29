// SetRSIndexes and StoreRSIIndexes: the relative-strength index of the
// selected tickers, after an optional clearing pass over the master list.
#include "tasks/maintenance.h"

#include "platform/suiteio/message.h"

// The kind selects the passes: 2 clears and then stores, 3 only clears, and others go straight to
// the storing task. SetRSIndexes does the clearing in its own DoTask and hands the storing to a
// StoreRSIIndexes, passing the error state in and taking the outcome back.
SetRSIndexes::SetRSIndexes(TicTaskStruct* task, int init, int disable) : CTictask(task, init, disable) {}

void SetRSIndexes::StartRSIChanges(HWND window, int kind, const char* index) {
    const bool clearing = kind == 2 || kind == 3;
    if (clearing) {
        TicTaskStruct clear;
        InitialzeTaskStructure(&clear);
        clear.mode = 2;
        clear.classFilter = TASK_ALL_BUT_MARKET;
        ll::CopyText(clear.name, "Clearing RS Indices");
        clear.tickerOpenMode = TICKER_READWRITE;
        clear.activeOnly = 0;
        // The clearing pass runs on a local structure with its own filter and mode; the caller's
        // must be put back before this block ends, as the local one dies with it.
        TicTaskStruct* caller = taskStruct;
        taskStruct = &clear;
        StartTask(window, 0);
        if (kind == 3) PostTOVTickerChangedMessage();
        taskStruct = caller;
        if (kind == 3) return;
    }
    // A clearing pass that was cancelled or stopped is not followed by storing.
    if (cancelled || stopped) return;
    StoreRSIIndexes store(taskStruct, 0);
    store.tickerError = tickerError;
    store.StoreRSIChanges(window, kind, index);
    tickerError = store.tickerError;
    stopped = store.stopped;
    cancelled = store.cancelled;
    if (clearing)
        PostTOVMessage(TickerChanged, nullptr);
    else
        store.PostTOVTickerChangedMessage();
}

void SetRSIndexes::DoTask() { ticker->SetRSMarket(""); }

StoreRSIIndexes::StoreRSIIndexes(TicTaskStruct* task, int init) : CTictask(task, init) {}

void StoreRSIIndexes::StoreRSIChanges(HWND window, int which, const char* symbol) {
    ll::CopyText(index, symbol ? symbol : "");
    kind = which;
    ll::CopyText(taskStruct->name, "Setting RS Indices");
    taskStruct->tickerOpenMode = TICKER_READWRITE;
    StartTask(window, 0);
}

void StoreRSIIndexes::DoTask() {
    // Kind 1 only fills gaps: a ticker that already has an index keeps it, while 0 and 2
    // overwrite.
    if (kind == 1 && ticker->GetRSMarket()[0]) return;
    if (kind >= 0 && kind <= 2) ticker->SetRSMarket(index);
}
