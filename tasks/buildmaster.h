// CBuildMaster: the master ticker list rebuilt from the data files. StartBuild
// scans every data directory of the settings and fills the scratch table
// "tov0000" in the first equity directory, one record per symbol;
// RenameScratchFilesToMasterFiles then puts it in the master table's place.
// The master table is untouched until that call, so a failed or cancelled
// build leaves the old master list as it was.
//
// With [Dorvan] "TICLIST.DAT" set in the suite profile, the build also
// writes "TICLIST.DAT": one 128-byte record per file of the first equity
// directory, for the older DOS product.
#pragma once

#include "tasks/api.h"

#include "platform/winmsg/window.h"

#include <memory>
#include <string>

namespace ll {
class MasterCatchUp;
}
class MasterList;
struct SymDesc;
class ModelessDlgUtil;

class HABLEN32_API CBuildMaster {
public:
    // The progress dialog is made by StartBuild, disabling the owner.
    explicit CBuildMaster(HWND owner);
    // Makes the progress dialog at once; failed when it cannot be made.
    CBuildMaster(HWND owner, int disableOwner);
    // Closes a scratch table still open (its files stay) and the dialog.
    ~CBuildMaster();
    CBuildMaster(const CBuildMaster&) = delete;
    CBuildMaster& operator=(const CBuildMaster&) = delete;

    // The scan, under a progress dialog that is closed again when it ends
    // (its Cancel button is hidden when there is no master list to fall back
    // on). Afterwards failed tells whether the scratch files are complete;
    // when it is set they have been deleted.
    void StartBuild();
    // Installs the scratch files as the master table (and TICLIST.DAT) and
    // posts TickerChanged without text. What other programs added, changed
    // or deleted in the old table since StartBuild began is brought into the
    // new one first. The caller closes every master table it holds first and
    // reopens its master list afterwards, when MasterFilesExist says there is
    // one. When the old table cannot be replaced (another program holds it
    // open), it stays whole, the scratch table is deleted and the failure is
    // logged.
    void RenameScratchFilesToMasterFiles();

    // 1 when the build failed or was cancelled. A host watching the run takes
    // its address as the cancel flag.
    int failed = 0;

private:
    // Adds the symbol of one data file (listedFile, as the directory listing
    // gave it) to the scratch table: 0 when the file is not identified, -1
    // when the table refuses the record, else 1. With a TICLIST record, fills
    // it from the file.
    int AddFile(const char* stem, const std::string& listedFile, unsigned char* ticlistRecord);
    // Adds the record to the scratch table unless its symbol is there; false
    // when the table refuses it.
    bool Add(SymDesc& record);
    // Adds every file matching "*" + extension of each directory of the list
    // while the build goes on; the first directory's files get TICLIST
    // records when ticlistHandle is open.
    void ScanDirectories(const char* pathList, const char* extension, int ticlistHandle);
    // Nonzero once the user has cancelled or the build has failed.
    bool Stopped();

    HWND owner;
    std::unique_ptr<MasterList> scratch;
    int disableOwner;
    std::unique_ptr<ModelessDlgUtil> progress;
    std::string directory;                       // the first equity directory, for this build
    std::unique_ptr<ll::MasterCatchUp> before_;  // the master records as the build found them
    struct Added;
    std::unique_ptr<Added> added_;  // the symbols the scratch table has been given
};
