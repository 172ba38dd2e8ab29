// ChangeStatus: the active status of the selected tickers, then of the same
// symbols in every list.
#include "tasks/alllists.h"
#include "tasks/maintenance.h"

#include <memory>

// Sets the status on each selected ticker while collecting its symbol, then applies the same
// status to those symbols in the lists once the walk is over.
ChangeStatus::ChangeStatus(TicTaskStruct* task, int init, int disable) : CTictask(task, init, disable) {}

void ChangeStatus::StartStatusChanges(HWND window, int newStatus) {
    auto collected = std::make_unique<ChangeListStatuses>(window, "");
    lists = collected.get();
    ll::CopyText(taskStruct->name, "Changing Status Codes");
    status = newStatus;
    taskStruct->activeOnly = 0;
    taskStruct->tickerOpenMode = TICKER_READWRITE;
    taskStruct->listOpenMode = 2;
    StartTask(window, 0);
    // A cancelled or stopped run leaves the lists alone, though tickers already visited keep their
    // new status.
    if (!cancelled && !stopped) lists->ChangeSymbolsInAllLists(status);
    PostTOVTickerChangedMessage();
    lists = nullptr;
}

void ChangeStatus::DoTask() {
    ticker->SetActiveStatus(status);
    lists->AddSymbol(current.tickerName);
}
