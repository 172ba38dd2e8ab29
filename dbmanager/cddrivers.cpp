// The two drivers and the scratch table they screen into.
#include "dbmanager/cddrivers.h"

#include "dbmanager/cdsearchdlg.h"
#include "dbmanager/choosetickersdlg.h"
#include "dbmanager/impcdsheet.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "platform/base/fixedtext.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/files.h"

#include <unistd.h>

#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

// Runs the ticker import and the advanced delete along one path, RunWizard: the sheet fills the
// task and options, a screening object fills a scratch MasterList, the user chooses from it, and
// the copy or delete pass works on that choice. MakeScratchTable and DeleteScratchTable bracket
// the table's life. The two driver classes own the task and option structures and differ in the
// screening and pass types, the mode and the symbols they hand over.
int MakeScratchTable(char (&stem)[257]) {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/TOVXXXXXX";
    if (!mkdtemp(folder.data())) return 0;  // mkdtemp makes it 0700
    ll::CopyText(stem, (folder + "/TOV").c_str());
    return 1;
}

void DeleteScratchTable(const char* stem) {
    const std::string base = stem;
    {
        QuietErrors quiet;
        for (const char* extension : {".ADF", ".NDX"}) TOV_Delete((base + extension).c_str());
    }
    const std::size_t cut = base.rfind('/');
    // rmdir removes only an empty folder, so the files have to go first. For the stem
    // "/tmp/TOVab12cd/TOV" the folder removed is "/tmp/TOVab12cd".
    if (cut != std::string::npos) rmdir(base.substr(0, cut).c_str());
}

namespace {

// The wizard, then screening, choice and pass over a scratch table; the
// table's files and folder go on every path. 1 when the pass ran.
template <class Screening, class Pass>
int RunWizard(QWidget* owner, HWND window, int ruleAllowed, int mode, const char* symbols, TicTaskStruct& task,
              CDImportStruct& options, const std::function<void(Pass&)>& run) {
    {
        CImpCDSheet sheet(owner, &task, &options);
        sheet.SetRuleAllowed(ruleAllowed);
        sheet.SetMode(mode);
        sheet.SetSymbols(symbols);
        if (sheet.DoModal() != ID_WIZFINISH) return 0;
    }
    char stem[257];
    if (!MakeScratchTable(stem)) return 0;
    // Keeps the trailing slash: "/tmp/TOVab12cd/TOV" gives "/tmp/TOVab12cd/". The table name "TOV"
    // passed below is the stem's last part.
    const std::string folder = std::string(stem).substr(0, std::string(stem).rfind('/') + 1);
    int ran = 0;
    {
        std::unique_ptr<MasterList> table;
        {
            QuietErrors quiet;
            table = std::make_unique<MasterList>(4, "TOV", folder.c_str());
        }
        if (!table->status) {
            {
                // The screening object has a scope of its own, so it is destroyed before the user
                // chooses from the table it filled.
                Screening screening(&task, &options, 0, 1, table.get());
                screening.StartScreening(window);
            }
            CChooseTickersDlg choose(mode, table.get(), owner);
            if (choose.DoModal() == 1) {
                Pass pass(&task, &options, 0, 1, table.get());
                run(pass);
                // Says that the pass was run, not that it copied or deleted a ticker.
                ran = 1;
            }
        }
    }
    // The table object went with the scope above, before its files are deleted here.
    DeleteScratchTable(stem);
    return ran;
}

}  // namespace

CCDImport::CCDImport() {
    InitialzeTaskStructure(&task_);
    SetImportDefaults(&task_, &options_);
}

int CCDImport::Run(QWidget* owner, HWND window) {
    // Emptied first, since a cancelled wizard would otherwise leave the symbol of an earlier run
    // and count as a success.
    firstCopied_[0] = '\0';
    RunWizard<DoCDScreening, DoCopy>(owner, window, ruleAllowed, 0, symbols_, task_, options_,
                                     [&](DoCopy& copy) { copy.StartCopy(window, firstCopied_); });
    return firstCopied_[0] != '\0';
}

int CCDImport::SearchOnCD(QWidget* owner, HWND window, char* symbol) {
    ll::CopyText(symbols_, symbol);
    // A stored 0 ends the search before any question is shown; a missing key counts as 1.
    if (!GetPrivateProfileInt("Dorvan", "HintAddTickPrompt", 1, GetProfileName())) return 0;
    CCDSearchDlg ask(symbol, owner);
    if (ask.DoModal() != 1) return 0;
    options_.takeAll = 1;
    task_.mode = 0;
    task_.symbols = symbol;
    if (!Run(owner, window)) return 0;
    // firstCopied_ has 9 bytes, 8 characters and the zero, hence the size asked of the caller's
    // buffer. On every failing path above the buffer is left as it was.
    std::strcpy(symbol, firstCopied_);
    return 1;
}

CAdvancedDelete::CAdvancedDelete() {
    InitialzeTaskStructure(&task_);
    SetImportDefaults(&task_, &options_);
}

int CAdvancedDelete::Run(QWidget* owner, HWND window) {
    return RunWizard<DoDeleteScreening, DoTickerDelete>(owner, window, ruleAllowed, 1, "", task_, options_,
                                                        [&](DoTickerDelete& d) { d.StartDelete(window); });
}
