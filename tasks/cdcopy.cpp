// DoCopy: the screened CD tickers copied into the first equity directory,
// listed in the local master list and made active in every list.
#include "tasks/cdimport.h"

#include "platform/base/fixedtext.h"
#include "market/names.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "platform/suiteio/log.h"
#include "tasks/alllists.h"
#include "tasks/internal/cdscreen.h"
#include "tasks/utilities.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

DoCopy::DoCopy(TicTaskStruct* task, CDImportStruct* cd, int init, int disable, MasterList* source)
    : CTictask(task, init, disable, 0), options(cd), sourceList(source) {
    taskStruct->tickerOpenMode = -1;
    taskStruct->mode = 2;
}

void DoCopy::StartCopy(HWND window, char* buffer) {
    firstSymbol = buffer;
    ChangeListStatuses lists(window, "");
    statuses = &lists;
    ll::CopyText(taskStruct->name, "Copying Files");
    CDSourcePath(*options, cdSource);
    StartTask(window, 0);
    // The copies were renamed into place unflushed: one flush covers them all.
    if (copied) {
        const int directory = open(FirstLocalPath(GetEquityPaths()), O_RDONLY | O_DIRECTORY);
        if (directory >= 0) {
            syncfs(directory);
            close(directory);
        }
    }
    if (!cancelled && !stopped) lists.ChangeSymbolsInAllLists(1);
    statuses = nullptr;
}

int DoCopy::OpenMasterList() { return WalkSourceList(*this, sourceList); }

void DoCopy::DoTask() {
    const std::string symbol = current.tickerName;
    if (!IsSafeFileStem(symbol.c_str())) {
        TOV_Log((symbol + " - Unsafe symbol skipped").c_str());
        tickerError = 1;
        return;
    }
    const std::string equity = FirstLocalPath(GetEquityPaths());
    if (!CopyFiles(cdSource, equity.c_str(), symbol.c_str(), "dta", progress, "")) return;
    ++copied;
    std::unique_ptr<Ticker> opened;
    {
        QuietErrors quiet;
        opened.reset(GetTicker(symbol.c_str(), TICKER_READWRITE, ctUndefined));
    }
    if (opened && firstSymbol && !firstSymbol[0]) std::strcpy(firstSymbol, symbol.c_str());
    opened.reset();
    statuses->AddSymbol(symbol.c_str());
}
