// Putting a finished build in the master table's place. The table is a pair
// of files that only open together, so the old pair is first moved aside
// whole (a rename refuses a file another program holds open), the new pair
// then installed under the master names, and the old pair deleted only once
// both are in place. A failure at any step puts the old pair back, so the
// master list is always either the old table or the new one.
#include "tasks/buildmaster.h"

#include "market/masterlist.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/log.h"
#include "platform/suiteio/message.h"
#include "tasks/ticlist.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr const char* kHalves[] = {".adf", ".ndx"};

bool Exists(const std::string& path) { return TOV_Access(path.c_str()) > 0; }

// Moves the present files of a pair from one stem to another; on a refusal
// moves back what was moved. The target names must be free.
bool MovePair(const std::string& from, const std::string& to) {
    bool moved[2] = {false, false};
    for (int half = 0; half < 2; ++half) {
        if (!Exists(from + kHalves[half])) continue;
        if (TOV_Rename((from + kHalves[half]).c_str(), (to + kHalves[half]).c_str()) != 0) {
            for (int back = 0; back < half; ++back)
                if (moved[back]) TOV_Rename((to + kHalves[back]).c_str(), (from + kHalves[back]).c_str());
            return false;
        }
        moved[half] = true;
    }
    return true;
}

// Installs the scratch pair (flushed first) under the master stem, which
// holds no file; on a failure the scratch names get back what was moved.
bool InstallPair(const std::string& scratch, const std::string& master) {
    for (int half = 0; half < 2; ++half) {
        if (TOV_Install((scratch + kHalves[half]).c_str(), (master + kHalves[half]).c_str()) != 0) {
            if (half == 1) TOV_Rename((master + kHalves[0]).c_str(), (scratch + kHalves[0]).c_str());
            return false;
        }
    }
    return true;
}

bool ReplaceMasterTable(const std::string& directory) {
    const std::string scratch = directory + kScratchTable, master = directory + "master",
                      aside = directory + "master.old";
    if (!Exists(scratch + ".adf") || !Exists(scratch + ".ndx")) return false;
    // A writer that died on the old table leaves its journal beside the
    // name; opening the table once plays it back, so it cannot later be
    // played into the new table that takes the name.
    if (Exists(master + ".adf")) {
        MasterList settle(1, "master", directory.c_str());
    }
    for (const char* half : kHalves)
        if (Exists(aside + half) && TOV_Delete((aside + half).c_str()) < 0) return false;
    if (!MovePair(master, aside)) return false;
    if (!InstallPair(scratch, master)) {
        MovePair(aside, master);
        return false;
    }
    for (const char* half : kHalves)
        if (Exists(aside + half)) TOV_Delete((aside + half).c_str());
    return true;
}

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
        if (!ReplaceMasterTable(first)) {
            TOV_Log("Build Master List - Unable to replace the Master Ticker List");
            DeleteScratchFiles(first, false);
        }
        const std::string list = first + kScratchTable + ".dat";
        if (ticlist && Exists(list)) TOV_Install(list.c_str(), (first + "TICLIST.DAT").c_str());
        RestoreReservedCon();
    }
    PostTOVMessage(TickerChanged, nullptr);
}
