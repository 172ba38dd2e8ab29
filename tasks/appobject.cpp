// What the library's application object did, as plain functions: the port
// loads its dialogs through the dialog host rather than from the library's
// resources, so no instance handle is kept, and the dialog colours belong to
// the host a program installs. The master-record refresh and the reload
// broadcast live here too.
#include "tasks/utilities.h"

#include "market/quieterrors.h"
#include "market/ticker.h"
#include "platform/suiteio/message.h"

#include <optional>

int UpdateMLWithTickInfo(const char* symbol, int showErrors) {
    std::optional<QuietErrors> quiet;
    if (!showErrors) quiet.emplace();
    Ticker* ticker = GetTicker(symbol, TICKER_READWRITE, ctUndefined);
    if (!ticker) return 0;
    if (ticker->isBad()) {
        delete ticker;
        return 0;
    }
    // Setting the status it has marks the header changed, so closing
    // rewrites the master record from the header.
    ticker->SetActiveStatus(ticker->isActive());
    delete ticker;
    return 1;
}

void PostReloadMasterList() { PostTOVMessage(ReloadMasterList, nullptr); }

int FilterDllMsg(MSG*) { return 0; }

void ProcessDllIdle() {}

void TranslateTickTaskToDtuTask(int, int) {}
