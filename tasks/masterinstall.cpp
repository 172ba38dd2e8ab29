// Putting a finished build in the master table's place, whole: the record
// library's table replacement, which a kill at any step cannot leave half
// done. Before the new table is installed it takes in what other programs
// wrote into the old one while the build scanned, so nothing they wrote is
// lost.
#include "tasks/buildmaster.h"

#include "market/masterlist.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/log.h"
#include "platform/suiteio/message.h"
#include "tasks/internal/mastercatchup.h"
#include "tasks/ticlist.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// The symbol CON could not name a file where the suite began, so its data
// was kept as CONXX; a rebuild gives it its own name back when a listed CON
// can make room. The CUSIP "CONXX" does not follow: a ticker reads a CUSIP
// equal to its own symbol as empty, so it is cleared under the new name.
void RestoreReservedCon() {
    std::unique_ptr<Ticker> held(GetTicker("CONXX", TICKER_READWRITE, ctUndefined));
    if (!held || held->isBad() || !DelTicker("CON")) return;
    held.reset();
    if (!RenTicker("CONXX", "CON")) return;
    std::unique_ptr<Ticker> renamed(GetTicker("CON", TICKER_READWRITE, ctUndefined));
    if (renamed && !renamed->isBad() && std::strcmp(renamed->GetCusip(), "CONXX") == 0) renamed->SetCusip("");
}

}  // namespace

void CBuildMaster::RenameScratchFilesToMasterFiles() {
    const int ticlist = GetPrivateProfileInt("Dorvan", "TICLIST.DAT", 0, GetProfileName());
    const std::string first = FirstLocalPath(GetEquityPaths());
    {
        QuietErrors quiet;
        auto catchUp = [&](const char* oldTable) {
            MasterList scratch(TICKER_READWRITE, kScratchTable, first.c_str());
            return !scratch.status && (!before_ || before_->Into(scratch, first, oldTable));
        };
        if (!ll::ReplaceTable(first.c_str(), kScratchTable, "master", catchUp)) {
            TOV_Log("Build Master List - Unable to replace the Master Ticker List");
            DeleteScratchFiles(first, false);
        }
        const std::string list = first + kScratchTable + ".dat";
        if (ticlist && TOV_Access(list.c_str()) > 0) TOV_Install(list.c_str(), (first + "TICLIST.DAT").c_str());
        RestoreReservedCon();
    }
    PostTOVMessage(TickerChanged, nullptr);
}
