// DeleteOldTickers: the master list is read first and the qualifying stocks
// deleted after, so each is met once although every deletion removes a
// master record.
#include "tasks/maintenance.h"

#include "market/paths.h"
#include "market/ticker.h"
#include "market/userlist.h"
#include "platform/suiteio/log.h"
#include "platform/suiteio/message.h"
#include "tasks/everylist.h"

#include <cstring>
#include <vector>

DeleteOldTickers::DeleteOldTickers(TicTaskStruct* task, int init, int disable) : CTictask(task, init, disable) {}

void DeleteOldTickers::StartDeleteTickers(HWND window, short day, int remove) {
    ll::CopyText(taskStruct->name, "Deleting Non-Trading Stocks");
    cutoff = day;
    removeFromLists = remove;
    taskStruct->tickerOpenMode = TICKER_READ;
    taskStruct->classFilter |= TASK_STOCK;
    taskStruct->mode = 2;
    taskStruct->activeOnly = 0;
    StartTask(window, 0);
    PostTOVTickerChangedMessage();
    changedLists.Post();
}

void DeleteOldTickers::DoMasterList() {
    SetSearchingLine("Searching Master List");
    if (!OpenMasterList()) return;
    std::vector<SymDesc> qualifying;
    {
        TBtree::ReadRun reading(*masterList);
        for (int at = masterList->DbFirst(masterIndex); at; at = masterList->DbNext(masterIndex)) {
            if (masterList->DbGetRecordNumber() < 0) continue;
            SymDesc found{};
            masterList->GetRawBuffer(reinterpret_cast<char*>(&found), sizeof found);
            found.ticker[sizeof found.ticker - 1] = '\0';
            if (found.classType == ctStock && found.LastData <= static_cast<short>(cutoff)) qualifying.push_back(found);
        }
    }
    CloseMasterList();
    for (const SymDesc& stock : qualifying) {
        if (CancelTest()) break;
        record = stock;
        current.record = stock;
        SetTickerLine(record.ticker);
        DoTask();
    }
}

void DeleteOldTickers::DoTask() {
    const std::string symbol = record.ticker;
    // A stock that stays (another program holds its file) keeps its links.
    if (!DelTicker(symbol.c_str())) {
        TOV_Log((symbol + " - Unable to Delete Ticker").c_str());
        tickerError = 1;
        return;
    }
    if (!removeFromLists) return;
    ForEachList([&](const ListFile& file) {
        if (stopped || CancelTest()) return false;
        userList = new UserList((file.stem + ".lis").c_str(), 2, GetProjectPath());
        if (userList->status) {
            stopped = 1;
            ReportError((file.stem + " - Unable to Open List").c_str());
        } else if (RemoveSymbolFromList(*userList, symbol.c_str())) {
            changedLists.Add(file.stem);
        }
        delete userList;
        userList = nullptr;
        return true;
    });
}
