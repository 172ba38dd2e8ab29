// ChangeDates: moves the first date of the selected tickers.
#include "tasks/maintenance.h"

#include "platform/suiteio/log.h"

#include <string>

// Runs over the selected tickers and has ChangeTickerStartDate move each one's first date by name.
ChangeDates::ChangeDates(TicTaskStruct* task, int init, int disable) : CTictask(task, init, disable) {}

void ChangeDates::StartDateChanges(HWND window, short date) {
    ll::CopyText(taskStruct->name, "Changing Start Dates");
    firstDate = date;
    taskStruct->tickerOpenMode = TICKER_READ;
    StartTask(window, 0);
    PostTOVTickerChangedMessage();
}

void ChangeDates::DoTask() {
    const std::string name = current.tickerName;
    // The task's own ticker is closed first, as the change works on the ticker by name; a failure
    // is logged and the run goes on.
    delete ticker;
    ticker = nullptr;
    if (!ChangeTickerStartDate(name.c_str(), static_cast<short>(firstDate))) {
        TOV_Log((name + " - Unable to Change Start Date").c_str());
        tickerError = 1;
    }
}
