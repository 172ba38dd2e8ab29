// CTictask's life: construction, the two starters and their dispatcher, the
// master table, opening and closing each ticker, and the broadcast after a
// run. Every ticker opened here is closed before the next one is opened, and
// the master records they update share one list for the walk.
#include "tasks/tictask.h"

#include "market/factory.h"
#include "market/masterwrites.h"
#include "market/quieterrors.h"
#include "platform/suiteio/log.h"
#include "platform/suiteio/message.h"
#include "tasks/masteropen.h"

#include <cstring>
#include <string>

CTictask::CTictask(TicTaskStruct* task, int init) : CTictask(task, init, 1, 1) {}

CTictask::CTictask(TicTaskStruct* task, int init, int disable) : CTictask(task, init, disable, 1) {}

CTictask::CTictask(TicTaskStruct* task, int init, int disable, int ownsMaster)
    : taskStruct(task), disableOwner(disable), ownsMasterList(ownsMaster) {
    if (init) InitialzeTaskStructure(taskStruct);
}

CTictask::~CTictask() { CloseMasterList(); }

void CTictask::CopyName(char (&target)[9], const char* name) {
    const std::size_t length = strnlen(name, sizeof target - 1);
    std::memcpy(target, name, length);
    target[length] = '\0';
}

void CTictask::StartTask(HWND window, int limit) {
    progress = nullptr;
    limitDepth = limit;
    // The port has no pop-up chain: the window given is the owner.
    owner = window;
    progress = new ModelessDlgUtil(owner, disableOwner);
    progress->SetTitle(taskStruct->name);
    Dispatch();
    delete progress;
    progress = nullptr;
}

void CTictask::StartTaskWithModelessDlg(ModelessDlgUtil* dialog, int limit) {
    progress = dialog;
    limitDepth = limit;
    owner = dialog ? dialog->GetOwner() : nullptr;
    Dispatch();
}

void CTictask::Dispatch() {
    tickerCount = 0;
    // The tickers of the walk write their master records through one list.
    MasterWriteSession masterWrites;
    switch (taskStruct->mode) {
    case 0:
        DoSymbols();
        break;
    case 1:
        DoListOfUserListsOfTickers();
        break;
    case 2:
        DoMasterList();
        break;
    default:
        break;
    }
    if (CancelTest()) cancelled = 1;
}

int CTictask::CancelTest() {
    const int dialogCancel = progress ? progress->Canceled() : 0;
    return dialogCancel || cancelled;
}

void CTictask::ReportError(const char* text) {
    TOV_Log(text);
    GetDialogHost().messageBeep(MB_ICONHAND);
    GetDialogHost().messageBox(owner, text, "Error", MB_OK | MB_ICONHAND);
}

int CTictask::OpenMasterList() {
    if (masterList) return 1;
    const char* failure = nullptr;
    masterList = OpenFirstMasterList(&failure).release();
    if (!masterList) {
        stopped = 1;
        ReportError(failure);
        return 0;
    }
    masterIndex = masterList->OpenIndex("ticker");
    if (masterIndex < 0) masterIndex = 0;
    return 1;
}

void CTictask::CloseMasterList() {
    if (ownsMasterList && masterList) {
        delete masterList;
        masterList = nullptr;
    }
}

int CTictask::CanWeDoTheTaskOnThisTicker(ClassType type, int active) {
    if (taskStruct->activeOnly && !active) return 0;
    if (taskStruct->mode == 0) return 1;
    return (taskStruct->classFilter & ClassFilterBit(type)) != 0;
}

void CTictask::ProcessTicker(const char* symbol) {
    CopyName(current.tickerName, symbol);
    if (taskStruct->tickerOpenMode < 0) {
        ticker = nullptr;
    } else {
        OpenTicker(symbol);
        if (!ticker) {
            SetTickerLine("");
            SetActionLine("");
            SetActionLine2("");
            return;
        }
    }
    if (!CancelTest()) {
        SetTickerLine(symbol);
        ++tickerCount;
        DoTask();
    }
    if (ticker) {
        delete ticker;
        ticker = nullptr;
    }
    SetTickerLine("");
    SetActionLine("");
    SetActionLine2("");
}

// The walks have the symbol's master record in `current` already, which
// opens it as GetTicker would without looking it up again; any other symbol
// goes through GetTicker.
void CTictask::OpenTicker(const char* symbol) {
    if (ticker) return;
    const std::string name = symbol;
    {
        QuietErrors quiet;
        const bool held = current.record.ticker[0] &&
                          std::strncmp(current.record.ticker, symbol, sizeof current.record.ticker - 1) == 0;
        ticker = held ? ll::OpenListedTicker(current.record, taskStruct->tickerOpenMode)
                      : GetTicker(symbol, taskStruct->tickerOpenMode, ctUndefined);
    }
    const char* finding = nullptr;
    if (!ticker)
        finding = "Ticker not found";
    else if (ticker->isBad())
        finding = "Unable to open";
    else if (taskStruct->tickerOpenMode == TICKER_READWRITE && ticker->IsReadOnly())
        finding = "Symbol is read only";
    if (!finding) return;
    TOV_Log((name + " - " + finding).c_str());
    delete ticker;
    ticker = nullptr;
    tickerError = 1;
}

void CTictask::SetSearchingLine(const char* text) {
    if (progress) progress->SetLine1(text);
}
void CTictask::SetTickerLine(const char* text) {
    if (progress) progress->SetLine2(text);
}
void CTictask::SetActionLine(const char* text) {
    if (progress) progress->SetLine3(text);
}
void CTictask::SetActionLine2(const char* text) {
    if (progress) progress->SetLine4(text);
}

void CTictask::PostTOVTickerChangedMessage() {
    // A list longer than the message holds would arrive cut, naming a wrong
    // last symbol; without text the receivers reload every ticker instead.
    const bool named = taskStruct->mode == 0 && tickerCount < 12 &&
                       taskStruct->symbols.size() <= static_cast<std::size_t>(TOV_MESSAGE_TEXT_MAX);
    PostTOVMessage(TickerChanged, named ? taskStruct->symbols.c_str() : nullptr);
}
