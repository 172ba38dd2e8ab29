// RemoveInactiveTickers: the inactive members of the selected lists go with
// everything listed below them. Each list's pass is one write run, kept
// only when the user did not cancel meanwhile.
#include "tasks/maintenance.h"

#include "market/userlist.h"
#include "platform/suiteio/message.h"

#include <algorithm>

// Each list is walked depth first from its top symbol, and links are cut on the way back up, so a
// symbol's own links are dealt with before the link to it. A flag passed down the recursion
// condemns everything under an inactive link, active or not.
RemoveInactiveTickers::RemoveInactiveTickers(TicTaskStruct* task, int init, int disable)
    : CTictask(task, init, disable) {}

void RemoveInactiveTickers::StartRemoveInactiveTickers(HWND window) {
    ll::CopyText(taskStruct->name, "Removing Inactive Tickers");
    taskStruct->mode = 1;
    taskStruct->listOpenMode = 2;
    StartTask(window, 0);
}

void RemoveInactiveTickers::DoUserListofTickers(const char* listName) {
    const std::string name = listName;
    if (OpenTaskList(listName)) {
        NODEKEEPER top{};
        if (userList->TopSymbol(top) && top.symbol[0]) {
            TBtree::WriteRun run(*userList);
            std::vector<std::string> path;
            Remove(top.symbol, 0, path);
            if (!CancelTest()) run.commit();
        }
    }
    CloseTaskList();
    PostTOVMessage(ListChanged, name.c_str());
}

int RemoveInactiveTickers::Remove(const char* parentName, int ancestorInactive, std::vector<std::string>& path) {
    const std::string parent = parentName;
    // A damaged list that loops is walked below each symbol once per path.
    if (std::find(path.begin(), path.end(), parent) != path.end()) return 1;
    // Holds just the ancestors of the current symbol, so a symbol listed in two places is walked
    // in both.
    path.push_back(parent);
    int result = 1;
    for (const NODEKEEPER& child : userList->Children(parent.c_str())) {
        if (!child.symbol[0]) continue;
        // If the top holds A inactive and A holds B active, the call for A gets 1 and cuts B, then
        // the top cuts A.
        result = Remove(child.symbol, ancestorInactive || !child.active, path);
        if (!result || CancelTest()) break;
    }
    path.pop_back();
    if (!result && !ancestorInactive) return 0;
    if (result && !CancelTest()) {
        NODEKEEPER child{};
        // The children are read afresh after every cut, and the link is copied out because the
        // vector it came from ends with the inner loop.
        while (!CancelTest()) {
            bool found = false;
            for (const NODEKEEPER& link : userList->Children(parent.c_str()))
                if (link.symbol[0] && (ancestorInactive || !link.active)) {
                    child = link;
                    found = true;
                    break;
                }
            if (!found) break;
            SetTickerLine(child.symbol);
            // A refused cut must end the loop, since the next search would find the same link
            // again.
            if (!userList->DelParentChild(parent.c_str(), child.symbol)) break;
        }
        SetTickerLine("");
    }
    return CancelTest() ? 0 : result;
}
