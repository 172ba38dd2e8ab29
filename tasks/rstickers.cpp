// SetRSTickers and StoreRSTickers: each member of the selected lists gets
// the group or sector it is listed under as its relative-strength ticker,
// after an optional clearing pass over the master list.
#include "tasks/maintenance.h"

#include <cstring>

// Kinds 2 and 3 first empty the field through SetRSTickers::DoTask, and 3 ends there. Otherwise a
// StoreRSTickers makes the second pass on the same task structure, and its error and cancel state
// is copied back.
SetRSTickers::SetRSTickers(TicTaskStruct* task, int init, int disable) : CTictask(task, init, disable) {}

void SetRSTickers::StartRSChanges(HWND window, int which) {
    kind = which;
    // Written into the caller's own structure; StoreRSChanges later switches the mode to 1, but
    // the widened class filter stays for both passes.
    taskStruct->mode = 2;
    taskStruct->classFilter |= TASK_ALL_BUT_MARKET;
    if (kind == 2 || kind == 3) {
        ll::CopyText(taskStruct->name, "Clearing RS Tickers");
        taskStruct->tickerOpenMode = TICKER_READWRITE;
        StartTask(window, 0);
        if (kind == 3) {
            PostTOVTickerChangedMessage();
            return;
        }
    }
    if (cancelled || stopped) return;
    StoreRSTickers store(taskStruct, 0);
    store.tickerError = tickerError;
    store.StoreRSChanges(window, kind);
    tickerError = store.tickerError;
    stopped = store.stopped;
    cancelled = store.cancelled;
    store.PostTOVTickerChangedMessage();
}

void SetRSTickers::DoTask() { ticker->SetRSTicker(""); }

StoreRSTickers::StoreRSTickers(TicTaskStruct* task, int init) : CTictask(task, init) {}

void StoreRSTickers::StoreRSChanges(HWND window, int which) {
    taskStruct->mode = 1;
    ll::CopyText(taskStruct->name, "Setting RS Tickers");
    taskStruct->tickerOpenMode = TICKER_READWRITE;
    kind = which;
    StartTask(window, 0);
}

void StoreRSTickers::DoTask() {
    // Kind 1 leaves a ticker that already has a value untouched.
    if (kind == 1 && ticker->GetRSTicker()[0]) return;
    if (kind < 0 || kind > 2) return;
    // In list L, a member under group G gets G; one directly under L has no group, so its field is
    // emptied.
    if (std::strcmp(current.parentName, current.listName) != 0) {
        SetActionLine(current.parentName);
        ticker->SetRSTicker(current.parentName);
    } else {
        ticker->SetRSTicker("");
    }
}
