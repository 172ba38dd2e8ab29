// CTictask's walks: the symbols of mode 0, the user lists of mode 1 (plain
// or depth-limited) and the master list of mode 2. Every loop ends at the
// first positive cancel test or once `stopped` is set.
#include "tasks/tictask.h"

#include "market/paths.h"
#include "market/tokens.h"
#include "platform/suiteio/files.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Finds the symbols a task works on and passes the accepted ones to ProcessTicker. Modes 0 and 1
// take names off a ';'-list; mode 2 steps through the master index. A user list is walked parent
// by parent: each child is looked up in the master list and visited before the walk goes below it.
// The master list must therefore be open before a user list is walked, and current.record must be
// set before ProcessTicker, since OpenTicker relies on it.
constexpr int kMaxSymbol = 8;

// A ';'-list in a writable buffer of its own length, normalised to the items
// that can be symbols or list stems.
std::vector<char> NormalisedList(const std::string& text) {
    // GetToken eats its input, so it works on this copy and the task's own text stays whole for
    // PostTOVTickerChangedMessage.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    _tovtokcheck(buffer.data(), kMaxSymbol);
    return buffer;
}

}  // namespace

// Marks a symbol as being walked below for the length of its walk. A list
// file that links a symbol under itself would otherwise recurse without end;
// such a symbol is walked below once, at its first place on the path.
class CTictask::PathGuard {
public:
    PathGuard(std::vector<std::string>& path, const char* symbol) : path_(path) {
        for (const std::string& name : path_)
            if (name == symbol) return;
        path_.emplace_back(symbol);
        entered_ = true;
    }
    ~PathGuard() {
        if (entered_) path_.pop_back();
    }
    bool entered() const { return entered_; }

private:
    std::vector<std::string>& path_;
    bool entered_ = false;
};

void CTictask::DoSymbols() {
    if (!OpenMasterList()) return;
    std::vector<char> buffer = NormalisedList(taskStruct->symbols);
    // GetToken needs maxLength + 2 bytes, here 10.
    char token[kMaxSymbol + 2];
    while (!stopped && GetToken(token, buffer.data(), kMaxSymbol)) {
        SymDesc record{};
        // The ticker field is the search key; the rest of the record is zero until FindTicker
        // succeeds.
        CopyName(record.ticker, token);
        if (masterList->FindTicker(&record)) {
            current.record = record;
            if (CanWeDoTheTaskOnThisTicker(static_cast<ClassType>(record.classType), record.active))
                ProcessTicker(token);
        }
        if (CancelTest()) break;
    }
    CloseMasterList();
}

void CTictask::DoListOfUserListsOfTickers() {
    if (!OpenMasterList()) return;
    std::vector<char> buffer = NormalisedList(taskStruct->lists);
    char name[kMaxSymbol + 2];
    while (!stopped && GetToken(name, buffer.data(), kMaxSymbol)) {
        DoUserListofTickers(name);
        if (CancelTest()) break;
    }
    CloseMasterList();
}

int CTictask::OpenTaskList(const char* listName) {
    SetSearchingLine((std::string("Searching List ") + listName).c_str());
    CopyName(current.listName, listName);
    const std::string directory = GetProjectPath();
    const std::string file = std::string(listName) + ".lis";
    if (TOV_Access((directory + file).c_str()) < 0) {
        stopped = 1;
        ReportError((std::string(listName) + " - List Not Found").c_str());
        return 0;
    }
    userList = new UserList(file.c_str(), taskStruct->listOpenMode, directory.c_str());
    // userList stays set on this failure; DoUserListofTickers calls CloseTaskList either way,
    // which frees it.
    if (userList->status) {
        stopped = 1;
        ReportError((std::string(listName) + " - Unable to Open List").c_str());
        return 0;
    }
    return 1;
}

void CTictask::CloseTaskList() {
    delete userList;
    userList = nullptr;
    current.listName[0] = '\0';
}

void CTictask::DoUserListofTickers(const char* listName) {
    if (OpenTaskList(listName)) {
        NODEKEEPER top{};
        if (userList->TopSymbol(top) && top.symbol[0]) {
            if (limitDepth)
                SetLimitations(top.symbol);
            else
                TraverseGroupList(top.symbol);
        }
    }
    CloseTaskList();
}

void CTictask::VisitChild(const NODEKEEPER& link, bool skipGroups) {
    if (!link.symbol[0]) return;
    CopyName(current.parentName, link.parent);
    SymDesc record{};
    CopyName(record.ticker, link.symbol);
    // A link whose symbol has no master record is not processed, but the callers still walk below
    // it.
    if (!masterList->FindTicker(&record)) return;
    current.record = record;
    const ClassType type = static_cast<ClassType>(record.classType);
    if (skipGroups && IsAGroupClass(type)) return;
    if (CanWeDoTheTaskOnThisTicker(type, record.active)) ProcessTicker(link.symbol);
}

// Visits every child of the parent in list order and then descends below it
// as `descend` decides (1 to go on, 0 to stop the walk).
int CTictask::WalkBelow(const char* parent, const std::function<int(const std::string&)>& descend) {
    // The guard lasts for the whole loop, so the parent stays on the path while its descendants
    // are walked. A parent already there returns 1, which lets its siblings go on.
    PathGuard guard(walkPath, parent);
    if (!guard.entered()) return 1;
    int result = 1;
    // Each recursion has its own child record, so NextChild continues from this level's position
    // after a descent.
    NODEKEEPER child{};
    int found = userList->FirstChild(parent, child);
    while (found && result && !CancelTest()) {
        VisitChild(child, false);
        if (CancelTest()) break;
        result = descend(child.symbol);
        if (result) found = userList->NextChild(child);
    }
    // A cancel gives 0, which each enclosing WalkBelow takes as its result and ends its loop on.
    return CancelTest() ? 0 : result;
}

int CTictask::TraverseGroupList(const char* parent) {
    // The recursion calls the virtual method, so an override in a derived task also receives the
    // deeper parents.
    return WalkBelow(parent,
                     [this](const std::string& name) { return name.empty() ? 1 : TraverseGroupList(name.c_str()); });
}

int CTictask::SetLimitations(const char* top) {
    // TraverseGroupListWithLimit reads maxLevel, so it has to be set before the first descent.
    maxLevel = DetermineMaxLevel(taskStruct);
    PathGuard guard(walkPath, top);
    int result = 1;
    NODEKEEPER child{};
    for (int found = userList->FirstChild(top, child); found && !CancelTest(); found = userList->NextChild(child)) {
        if (!child.symbol[0]) continue;
        // Groups directly below the top are skipped here, yet the descent below still reaches
        // their children.
        VisitChild(child, true);
        if (CancelTest()) break;
        const std::string name = child.symbol;
        result = TraverseGroupListWithLimit(name.c_str(), 1);
    }
    return CancelTest() ? 0 : result;
}

int CTictask::TraverseGroupListWithLimit(const char* parent, int level) {
    return WalkBelow(parent, [this, level](const std::string& name) {
        // Level 1 visits depth 2. With maxLevel 2 the walk descends once more to visit depth 3,
        // then 2 >= 3 fails and it goes no deeper; the 1 returned lets the siblings continue.
        return maxLevel >= level + 1 && !name.empty() ? TraverseGroupListWithLimit(name.c_str(), level + 1) : 1;
    });
}

void CTictask::DoMasterList() {
    SetSearchingLine("Searching Master List");
    if (!OpenMasterList()) return;
    for (int at = masterList->DbFirst(masterIndex); at; at = masterList->DbNext(masterIndex)) {
        // The record is copied out before it is processed, so the task works on its own copy and
        // not on the table's buffer.
        if (masterList->DbGetRecordNumber() >= 0) VisitMasterRecord(CurrentRecord(*masterList));
        if (CancelTest()) break;
    }
    CloseMasterList();
}

SymDesc CTictask::CurrentRecord(MasterList& list) {
    SymDesc record{};
    list.GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
    // The raw bytes need not end the symbol, so the last byte of the field is forced to zero.
    record.ticker[sizeof record.ticker - 1] = '\0';
    return record;
}

void CTictask::VisitMasterRecord(const SymDesc& record) {
    current.record = record;
    if (CanWeDoTheTaskOnThisTicker(static_cast<ClassType>(record.classType), record.active))
        ProcessTicker(record.ticker);
}

std::vector<SymDesc> CTictask::ReadRecords(MasterList& list, int index) {
    std::vector<SymDesc> records;
    list.ReadInOrder(index, [&](long, const char* bytes, int length) {
        SymDesc record{};
        // A stored record shorter than SymDesc leaves the remaining fields zero, and a longer one
        // is cut to fit.
        std::memcpy(&record, bytes, std::min(sizeof record, static_cast<std::size_t>(length)));
        record.ticker[sizeof record.ticker - 1] = '\0';
        records.push_back(record);
    });
    return records;
}
