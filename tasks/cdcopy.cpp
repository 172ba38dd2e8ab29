// DoCopy: the screened CD tickers copied into the first equity directory,
// listed in the local master list and made active in every list. The copies
// come first; their master records follow, made from the header bytes each
// copy wrote, in one write run of the master list (one commit for the whole
// import, also after a cancel), then one
// flush of the file system and the list statuses. Each file is read under
// the CD's upper-case spelling where the name as written is missing.
#include "tasks/cdimport.h"

#include "market/factory.h"
#include "market/masterlist.h"
#include "market/names.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "platform/base/fixedtext.h"
#include "platform/suiteio/log.h"
#include "tasks/alllists.h"
#include "tasks/internal/cdnames.h"
#include "tasks/internal/cdscreen.h"
#include "tasks/internal/filecopy.h"
#include "tasks/internal/recordadds.h"
#include "tasks/utilities.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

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
    ListCopied();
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
    // A copy cancelled part-way is discarded: every file installed is recorded below.
    const std::string cdFile = CdFilePath(cdSource, symbol + ".dta");
    Copied copy{symbol, {}};
    if (!CopyOneFile(cdSource, equity.c_str(), symbol.c_str(), "dta", progress, "", OnCancel::Discard,
                     cdFile.empty() ? nullptr : cdFile.c_str(), copy.start))
        return;
    ++copied;
    copied_.push_back(std::move(copy));
    statuses->AddSymbol(symbol.c_str());
}

void DoCopy::ListCopied() {
    if (copied_.empty()) return;
    QuietErrors quiet;
    const std::string equity = FirstLocalPath(GetEquityPaths());
    MasterList master(TICKER_READWRITE, "master", equity.c_str());
    if (master.status) return;
    std::vector<SymDesc> listed;
    {
        RecordAdds adds(master, [&] { return ReadRecords(master, 0); });
        for (const Copied& copy : copied_) {
            SymDesc record{};
            ll::CopyText(record.ticker, copy.symbol.c_str());
            if (const SymDesc* held = adds.Find(record.ticker))
                record = *held;
            else if (IdWrittenTicker(copy.symbol.c_str(), equity.c_str(), copy.start.data(), record) == ctUndefined ||
                     !adds.Add(record))
                continue;
            listed.push_back(record);
        }
        if (!adds.Commit()) listed.clear();
    }
    // The buffer takes the first listed ticker that opens.
    for (const SymDesc& record : listed) {
        if (!firstSymbol || firstSymbol[0]) break;
        if (std::unique_ptr<Ticker>(ll::OpenListedTicker(record, TICKER_READ)))
            std::snprintf(firstSymbol, sizeof record.ticker, "%.8s", record.ticker);
    }
}
