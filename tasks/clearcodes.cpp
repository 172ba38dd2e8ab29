// ClearUserCodes: empties the user code of the selected tickers.
#include "tasks/maintenance.h"

ClearUserCodes::ClearUserCodes(TicTaskStruct* task, int init, int disable) : CTictask(task, init, disable) {}

void ClearUserCodes::StartClearCodes(HWND window) {
    ll::CopyText(taskStruct->name, "Clearing User Codes");
    taskStruct->tickerOpenMode = TICKER_READWRITE;
    StartTask(window, 0);
}

void ClearUserCodes::DoTask() { ticker->SetUserCode(""); }
