// The rewrite of every list file. Each list is copied, pair by pair in
// hierarchy order, into a new list in a private scratch folder; only a
// complete copy is installed over the list (flushed, then renamed over it),
// so a cancel, a failure or a kill leaves every list as it was or rebuilt.
#include "tasks/alllists.h"

#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/userlist.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/log.h"
#include "platform/suiteio/message.h"
#include "tasks/dlgutil.h"
#include "tasks/everylist.h"
#include "tasks/listfolder.h"

#include <memory>
#include <set>

namespace {

void LogRebuild(const std::string& what) { TOV_Log(("Rebuild User List - " + what).c_str()); }

}  // namespace

CRebuildUserLists::CRebuildUserLists(HWND owner, int disableOwner) {
    progress = new ModelessDlgUtil(owner, disableOwner);
    if (progress->isBad()) failed = 1;
}

CRebuildUserLists::~CRebuildUserLists() { delete progress; }

void CRebuildUserLists::StartRebuild() {
    if (!progress) return;
    progress->SetTitle("Building All User Lists");
    ScratchListFolder folder;
    if (!folder.ok()) {
        LogRebuild("Unable to open temporary path");
    } else {
        ForEachList([&](const ListFile& file) {
            if (progress->Canceled() || failed) return false;
            progress->SetLine1(file.stem.c_str());
            RebuildList(file, folder.path());
            return true;
        });
    }
    if (progress->Canceled()) failed = 1;
    delete progress;
    progress = nullptr;
}

int CRebuildUserLists::RebuildList(const ListFile& file, const std::string& folder) {
    const std::string scratchPath = folder + file.stem + ".lis";
    int installed = 0;
    {
        QuietErrors quiet;
        auto scratch = std::make_unique<UserList>((file.stem + ".lis").c_str(), 4, folder.c_str());
        if (scratch->status != 0) {
            LogRebuild("Unable to open temporary User List " + scratchPath);
            TOV_Delete(scratchPath.c_str());
            return 0;
        }
        std::unique_ptr<UserList> real = OpenProjectList(file.stem, 2);
        if (!real) {
            scratch.reset();
            LogRebuild("Unable to open User List " + file.stem);
            TOV_Delete(scratchPath.c_str());
            return 0;
        }
        NODEKEEPER top{};
        bool done;
        {
            TBtree::ReadRun reading(*real);
            TBtree::WriteRun writing(*scratch);
            std::set<std::string> copied;
            done = (!real->TopSymbol(top) || !top.symbol[0] || CopyBelow(*real, *scratch, top.symbol, copied)) &&
                   !progress->Canceled() && !failed && writing.commit();
        }
        scratch.reset();
        real.reset();
        if (done) {
            const std::string target = std::string(GetProjectPath()) + file.file;
            if (TOV_Install(scratchPath.c_str(), target.c_str()) == 0)
                installed = 1;
            else
                LogRebuild("Unable to replace User List " + file.stem);
        }
    }
    if (installed)
        PostTOVMessage(ListChanged, file.stem.c_str());
    else
        TOV_Delete(scratchPath.c_str());
    return installed;
}

// Copies the pairs below parent; each symbol's own children are copied at
// its first place only, so a damaged list that loops cannot make this loop.
int CRebuildUserLists::CopyBelow(UserList& from, UserList& to, const char* parent, std::set<std::string>& copied) {
    if (!copied.insert(parent).second) return 1;
    int result = 1;
    const std::vector<NODEKEEPER> children = from.Children(parent);
    if (!children.empty()) progress->SetLine2(parent);
    for (const NODEKEEPER& child : children) {
        if (!result || progress->Canceled() || failed) break;
        if (!child.symbol[0]) continue;
        progress->SetLine3(child.symbol);
        if (!to.SetParentChild(parent, child.symbol, child.active, child.order)) {
            result = 0;
            break;
        }
        if (progress->Canceled()) break;
        result = CopyBelow(from, to, child.symbol, copied);
    }
    if (!children.empty()) progress->SetLine2("");
    progress->SetLine3("");
    return progress->Canceled() || failed ? 0 : result;
}
