// CompGroup's setup and its walks over user lists: which groups a call
// computes and in what order (children depth first, the group, its parents).
// Every walk keeps at most one list open and closes it before returning.
#include "series/beltro/compgroup.h"

#include "market/calendar.h"
#include "market/classtype.h"
#include "market/masterlist.h"
#include "market/names.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "market/userlist.h"
#include "platform/suiteio/files.h"
#include "series/beltro/internal/groupdays.h"
#include "series/beltro/internal/groupsums.h"

#include <cstring>
#include <new>
#include <set>
#include <string>

namespace {

// The name of a list file without directory and extension.
std::string FileStem(const char* file) {
    std::string name = file ? file : "";
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

}  // namespace

short LastBusinessDay() {
    short day = GetDosDate();
    while (isBdayHoliday(day)) day = static_cast<short>(day - 1);
    return day;
}

CompGroup::CompGroup(HWND ownerWindow, CompMode compMode, short first, short last)
    : owner(ownerWindow), start(first), end(last), mode(compMode) {
    if (mode == Range) {
        const short today = LastBusinessDay();
        if (start == kNoDate) start = today;
        if (end == kNoDate) end = today;
    }
    sums.reset(new (std::nothrow) DaySums[kChunkDays]);
    sumDays = sums ? kChunkDays : 0;
    worker.reset(new (std::nothrow) ll::SumsWorker);
    if (!sums || !worker) {
        ++errors;
        LogMessage<Beltro>(kTextNoMemory);
    }
    master = new (std::nothrow) MasterList();
    if (!master || master->status) {
        delete master;
        master = nullptr;
        ++errors;
        LogMessage<Beltro>(kTextMasterOpen);
    }
    dialog = new (std::nothrow) ModelessDlg<Beltro>(owner);
    if (!dialog) {
        ++errors;
        LogMessage<Beltro>(kTextNoWindow);
    }
}

CompGroup::~CompGroup() {
    delete dialog;
    delete master;
}

int CompGroup::GetNumberOfErrors() { return errors; }

int CompGroup::ComputeAGroupInAList(const char* groupSymbol, const char* listFile, int bits) {
    if (!sums || !worker || !master || !dialog || !groupSymbol) return 0;
    const std::string stem = FileStem(listFile);
    dialog->SetTitle(stem.c_str());
    dialog->SetLine1("");
    dialog->SetLine2("");
    dialog->SetLine3("");
    const std::string file = stem + ".lis";
    {
        QuietErrors quiet;
        list = new (std::nothrow) UserList(file.c_str(), TICKER_READWRITE, GetProjectPath());
    }
    if (!list || list->status) {
        delete list;
        list = nullptr;
        ++errors;
        LogMessage<Beltro>(kTextListOpen, file.c_str());
        return 0;
    }
    int result = 1;
    NODEKEEPER node;
    if (list->FindSymbol(groupSymbol, node)) {
        if (bits & Children) result = ChildrenOf(groupSymbol);
        if (result && (bits & Self)) result = SelfOf(groupSymbol);
        if (result && (bits & Parents)) result = ParentsOf(groupSymbol);
    }
    WriteStatuses();
    delete list;
    list = nullptr;
    statusSet.clear();
    memberRecords.clear();
    children.clear();
    walked_.clear();
    computed_.clear();
    return result;
}

int CompGroup::ComputeAGroupInAllLists(const char* groupSymbol, int bits) {
    const std::string pattern = std::string(GetProjectPath()) + "*.lis";
    alignas(8) char state[TOV_FIND_STATE_SIZE];
    for (const char* name = TOV_FindFirst(pattern.c_str(), state); name; name = TOV_FindNext(state)) {
        const std::string file = name;  // the next step overwrites the name
        if (!ComputeAGroupInAList(groupSymbol, file.c_str(), bits)) return 0;
    }
    return 1;
}

int CompGroup::ComputeAList(const char* listFile) {
    const std::string stem = FileStem(listFile);
    return ComputeAGroupInAList(stem.c_str(), listFile, Self | Children);
}

int CompGroup::ComputeAllLists() {
    const std::string pattern = std::string(GetProjectPath()) + "*.lis";
    alignas(8) char state[TOV_FIND_STATE_SIZE];
    for (const char* name = TOV_FindFirst(pattern.c_str(), state); name; name = TOV_FindNext(state)) {
        const std::string file = name;
        if (!ComputeAList(file.c_str())) return 0;
    }
    return 1;
}

// Asks the dialog; a fresh press is confirmed with the user, who may take it back.
int CompGroup::Cancel(int earlier) {
    if (earlier) return dialog->Canceled();
    if (!dialog->Canceled()) return 0;
    GetDialogHost().messageBeep(MB_ICONQUESTION);
    if (ShowMessage<Beltro>(owner, "Cancel", kTextCancelQuestion, MB_ICONQUESTION | MB_YESNO) == IDYES) return 1;
    ModelessDlg<Beltro>::ResetCancel();
    return 0;
}

bool CompGroup::FindMaster(const char* symbol, SymDesc& record) {
    const auto known = memberRecords.find(symbol);
    if (known != memberRecords.end()) {
        record = known->second;
        return true;
    }
    record = SymDesc{};
    std::strncpy(record.ticker, symbol, sizeof record.ticker - 1);
    if (!master->FindTicker(&record)) return false;
    if (!IsGroupClass(static_cast<ClassType>(record.classType))) memberRecords.emplace(symbol, record);
    return true;
}

// A link state goes into the list with the others of its group (WriteStatuses).
void CompGroup::SetListStatus(const char* symbol, int active) {
    const auto [at, added] = statusSet.emplace(symbol, active);
    if (!added && at->second == active) return;
    at->second = active;
    statusesDue_.emplace_back(symbol, active);
}

// The link states set since the last call, in the order set, in one read run
// of the list: each change looks the symbol's links up, and on its own each
// would lock and check the file again.
void CompGroup::WriteStatuses() {
    if (statusesDue_.empty()) return;
    TBtree::ReadRun reads(*list);
    for (const auto& [symbol, active] : statusesDue_) list->ChangeStatus(symbol.c_str(), active);
    statusesDue_.clear();
}

// The groups below the symbol, depth first: each child's own children before
// the child itself. A member missing from the master list is marked
// inactive, a plain ticker takes its master status, and a group is computed.
// The walk keeps its path on a stack of its own, so a list of any depth is
// walked in the same little memory of the call's stack; a symbol walked
// below once in this call is not walked below again (a shared group is
// reached on each of its paths, but its subtree is done), and a symbol the
// path already holds (a list file that holds a cycle) is not walked below.
int CompGroup::ChildrenOf(const char* symbol) {
    struct Frame {
        std::string symbol;
        const std::vector<std::string>* children;  // map entries stay put as others are added
        size_t next;
    };
    std::vector<Frame> path;
    // Starts the walk below a symbol when it needs one; false when cancelled.
    auto enter = [&](const std::string& name) {
        if (Cancel(0)) return false;
        if (walked_.count(name) || !walkPath.insert(name).second) return true;
        path.push_back({name, &ChildSymbols(name), 0});
        LookUp(*path.back().children);
        return true;
    };
    if (!enter(symbol)) return 0;
    while (!path.empty()) {
        Frame& frame = path.back();
        if (frame.next < frame.children->size()) {
            const std::string& child = (*frame.children)[frame.next];
            const size_t depth = path.size();
            if (!enter(child)) return 0;
            if (path.size() > depth) continue;  // its children first
            if (!TakeChild(frame.symbol.c_str(), child.c_str())) return 0;
            ++frame.next;
            continue;
        }
        const std::string done = std::move(frame.symbol);
        walkPath.erase(done);
        walked_.insert(done);
        path.pop_back();
        if (path.empty()) break;
        if (!TakeChild(path.back().symbol.c_str(), done.c_str())) return 0;
        ++path.back().next;
    }
    return 1;
}

// A child of parent whose own children are done.
int CompGroup::TakeChild(const char* parent, const char* child) {
    SymDesc record;
    if (!FindMaster(child, record)) {
        dialog->SetLine1(parent);
        dialog->SetLine2(child);
        SetListStatus(child, 0);
    } else if (IsGroupClass(static_cast<ClassType>(record.classType))) {
        return GroupOnce(record);
    } else {
        SetListStatus(child, record.active);
    }
    return 1;
}

// A group is computed once per call, however many parents it has; a group
// reached again while its own children are being walked (a cycle in the
// file) is computed again once they are done.
int CompGroup::GroupOnce(const SymDesc& record) {
    if (computed_.count(record.ticker)) return 1;  // a 0 would have ended the call
    const int result = OneGroup(record);
    WriteStatuses();
    if (result && !walkPath.count(record.ticker)) computed_.insert(record.ticker);
    return result;
}

// Reads the children and master records of every symbol in one read run of
// each file, where one by one each lookup would lock and check its file
// again; the walk then finds them known.
void CompGroup::LookUp(const std::vector<std::string>& symbols) {
    TBtree::ReadRun listReads(*list), masterReads(*master);
    for (const std::string& symbol : symbols) {
        ChildSymbols(symbol);
        SymDesc record;
        FindMaster(symbol.c_str(), record);
    }
}

const std::vector<std::string>& CompGroup::ChildSymbols(const std::string& parent) {
    const auto [at, added] = children.try_emplace(parent);
    if (added)
        for (const NODEKEEPER& node : list->Children(parent.c_str())) at->second.push_back(node.symbol);
    return at->second;
}

int CompGroup::SelfOf(const char* symbol) {
    SymDesc record;
    if (!FindMaster(symbol, record) || !IsGroupClass(static_cast<ClassType>(record.classType))) return 1;
    return GroupOnce(record);
}

int CompGroup::ParentsOf(const char* symbol) {
    std::set<std::string> seen{symbol};
    NODEKEEPER node;
    std::string current = symbol;
    while (list->GetParent(current.c_str(), node)) {
        current = node.parent;
        if (!seen.insert(current).second) break;  // a cycle in the file
        if (!SelfOf(current.c_str())) return 0;
    }
    return 1;
}
