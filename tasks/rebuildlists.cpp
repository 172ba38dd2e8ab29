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

#include <strings.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The copy's walk: the list's links read at once, the symbols whose children
// are copied, and the path of symbols from the top down to the one whose
// children are being copied.
struct CRebuildUserLists::CopyWalk {
    std::unordered_map<std::string, std::vector<NODEKEEPER>> children;
    std::unordered_set<std::string> copied{};
    std::vector<std::string> path{};
};

namespace {

void LogRebuild(const std::string& what) { TOV_Log(("Rebuild User List - " + what).c_str()); }

// Links parent -> child in the copy, refused (0) where that closes a loop,
// as SetParentChild's check would refuse it. Each link the copy takes is
// followed at once by the copy of its child's links, if not made before, and
// a link that closes a loop ends the copy; so the ancestors of parent in the
// copy are the walk's path (and the root's empty name), and a child whose
// links are not copied yet has nothing below it. Only a child copied before
// needs the list's own look below it.
int CopyLink(UserList& to, const std::unordered_set<std::string>& copied, const std::vector<std::string>& path,
             const char* parent, const NODEKEEPER& child) {
    if (copied.count(child.symbol)) return to.SetParentChild(parent, child.symbol, child.active, child.order);
    for (const std::string& above : path)
        if (strcasecmp(above.c_str(), child.symbol) == 0) return 0;
    return to.AddLink(parent, child.symbol, child.active, child.order);
}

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
        // Every copy starts as the same empty file: laid out once, written for each.
        const std::string blank = UserList::BlankFile(folder.path().c_str());
        ForEachList([&](const ListFile& file) {
            if (progress->Canceled() || failed) return false;
            progress->SetLine1(file.stem.c_str());
            RebuildList(file, folder.path(), blank);
            return true;
        });
    }
    if (progress->Canceled()) failed = 1;
    delete progress;
    progress = nullptr;
}

int CRebuildUserLists::RebuildList(const ListFile& file, const std::string& folder, const std::string& blank) {
    const std::string scratchName = file.stem + ".lis", scratchPath = folder + scratchName;
    int installed = 0;
    {
        QuietErrors quiet;
        auto scratch = blank.empty() ? std::make_unique<UserList>(scratchName.c_str(), 4, folder.c_str())
                                     : std::make_unique<UserList>(scratchName.c_str(), folder.c_str(), blank);
        // The copy's two commits, its root link's and then its links', share one journal.
        std::optional<TBtree::KeptJournal> journal;
        if (!blank.empty() && scratch->status == 0) {
            journal.emplace(*scratch);
            scratch->AddRoot(scratchName.c_str());
        }
        if (scratch->status != 0) {
            LogRebuild("Unable to open temporary User List " + scratchPath);
            TOV_Delete(scratchPath.c_str());
            return 0;
        }
        std::unique_ptr<UserList> real = OpenProjectList(file.stem, 2);
        if (!real) {
            journal.reset();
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
            CopyWalk walk{real->ChildrenByParent()};
            done = (!real->TopSymbol(top) || !top.symbol[0] || CopyBelow(*scratch, top.symbol, walk)) &&
                   !progress->Canceled() && !failed && writing.commit();
        }
        journal.reset();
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
int CRebuildUserLists::CopyBelow(UserList& to, const char* parent, CopyWalk& walk) {
    if (!walk.copied.insert(parent).second) return 1;
    walk.path.emplace_back(parent);
    int result = 1;
    static const std::vector<NODEKEEPER> kNone;
    const auto held = walk.children.find(parent);
    const std::vector<NODEKEEPER>& children = held == walk.children.end() ? kNone : held->second;
    if (!children.empty()) progress->SetLine2(parent);
    for (const NODEKEEPER& child : children) {
        if (!result || progress->Canceled() || failed) break;
        if (!child.symbol[0]) continue;
        progress->SetLine3(child.symbol);
        if (!CopyLink(to, walk.copied, walk.path, parent, child)) {
            result = 0;
            break;
        }
        if (progress->Canceled()) break;
        result = CopyBelow(to, child.symbol, walk);
    }
    walk.path.pop_back();
    if (!children.empty()) progress->SetLine2("");
    progress->SetLine3("");
    return progress->Canceled() || failed ? 0 : result;
}
