// The DOS list converter: the groups of "GRPLIST.DAT" become one user list
// per root group, the tag lists one user list each. Symbols from the DOS
// files are outside input: one that cannot stand as a file stem is skipped.
#include "tasks/dosconvert.h"

#include "market/names.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/tempticker.h"
#include "market/ticker.h"
#include "market/tokens.h"
#include "market/userlist.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/log.h"
#include "platform/suiteio/message.h"
#include "tasks/dlgutil.h"
#include "tasks/internal/dosgrouplist.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

constexpr std::size_t kMaxLinkedMembers = 50;
constexpr int kMaxLists = 900;
constexpr std::size_t kTagSymbolLength = 9;

bool Exists(const std::string& path) {
    QuietErrors quiet;
    return TOV_Access(path.c_str()) > 0;
}

// The group's first ".IDD" file in the group directories, or "".
std::string GroupFile(const std::string& symbol) {
    for (const std::string& dir : ll::ListItems(GetGroupPaths()))
        if (Exists(dir + symbol + ".IDD")) return dir + symbol + ".IDD";
    return "";
}

void MakeActive(const std::string& symbol) {
    QuietErrors quiet;
    std::unique_ptr<Ticker> ticker(GetTicker(symbol.c_str(), TICKER_READWRITE, ctUndefined));
    if (!ticker || ticker->isBad()) return;
    ticker->SetActiveStatus(1);
    ticker->SetMarketCode("");
}

// The group file becomes a Group (class letter "G" at byte 40), active.
void MakeGroup(const std::string& symbol) {
    const std::string file = GroupFile(symbol);
    if (file.empty()) return;
    {
        QuietErrors quiet;
        const int handle = TOV_Open(file.c_str(), 2);
        if (handle < 1) return;
        TOV_WriteAt(handle, 40, "G", 1);
        TOV_Close(handle);
    }
    MakeActive(symbol);
}

void DeleteList(const std::string& name) {
    const std::string path = std::string(GetProjectPath()) + name + ".lis";
    if (!Exists(path)) return;
    QuietErrors quiet;
    TOV_Delete(path.c_str());
    PostTOVMessage(ListChanged, name.c_str());
}

class Conversion {
public:
    explicit Conversion(ModelessDlgUtil& progress) : progress_(progress) {}

    // 0 after "Invalid DOS Group List" or a cancel.
    int Groups(const std::string& file);
    // The groups of kind "A", emptied of their records.
    void ResetCollected();
    int Tags(const std::string& tickerPath);

    std::string selected;  // the list to show afterwards
    bool hasCollected() const { return !collected_.empty(); }

private:
    bool IsRoot(const std::string& symbol) const { return roots_.count(symbol) != 0; }
    void Link(UserList& list, const std::string& parent, const DosGroup& group, std::set<std::string>& path);
    void Select(const std::string& name);

    ModelessDlgUtil& progress_;
    std::vector<DosGroup> groups_;
    std::map<std::string, const DosGroup*> bySymbol_;
    std::set<std::string> roots_;
    std::vector<std::string> collected_;
};

void Conversion::Select(const std::string& name) {
    const auto named = [](const std::string& n) { return !n.empty() && (n[0] == 'L' || n[0] == 'P'); };
    if (selected.empty() || (named(selected) && !named(name))) selected = name;
}

int Conversion::Groups(const std::string& file) {
    progress_.SetTitle("Converting DOS Group Lists");
    progress_.SetLine1("Searching for Root Symbols");
    for (DosGroup& group : ReadDosGroupList(file)) {
        if (!IsSafeFileStem(group.symbol.c_str())) continue;
        progress_.SetLine2(group.symbol.c_str());
        groups_.push_back(std::move(group));
    }
    std::set<std::string> members;
    for (const DosGroup& group : groups_) {
        bySymbol_.emplace(group.symbol, &group);
        members.insert(group.members.begin(), group.members.end());
    }
    for (const DosGroup& group : groups_)
        if (!members.count(group.symbol)) roots_.insert(group.symbol);
    if (roots_.empty()) {
        GetDialogHost().messageBeep(MB_ICONHAND);
        GetDialogHost().messageBox(progress_.GetOwner(), "Invalid DOS Group List", "Error", MB_OK | MB_ICONHAND);
        return 0;
    }
    for (const DosGroup& group : groups_) {
        if (group.kind == 'U' || group.kind == 'A' || (group.kind == 'B' && IsRoot(group.symbol)))
            MakeGroup(group.symbol);
        else if (group.kind != 'B')
            MakeActive(group.symbol);
    }
    int made = 0;
    for (const DosGroup& group : groups_) {
        if (!IsRoot(group.symbol)) continue;
        if (progress_.Canceled() || made >= kMaxLists) break;
        const std::string name = DosListName(group.symbol);
        if (name.size() > 8 || !IsSafeFileStem(name.c_str())) continue;
        DeleteList(name);
        {
            QuietErrors quiet;
            UserList list(name.c_str(), 4, GetProjectPath());
            if (list.status != 0) continue;
            progress_.SetLine1(("Creating UserList " + name).c_str());
            progress_.SetLine2(("Root Symbol " + group.symbol).c_str());
            std::set<std::string> path;
            Link(list, name, group, path);
        }
        ++made;
        Select(name);
        if (progress_.Canceled()) {
            QuietErrors quiet;
            TOV_Delete((std::string(GetProjectPath()) + name + ".lis").c_str());
        }
        PostTOVMessage(ListChanged, name.c_str());
    }
    return progress_.Canceled() ? 0 : 1;
}

// A group of kind "B" below another group gives up its file, and its
// members hang under that group; any other group is linked under parent.
void Conversion::Link(UserList& list, const std::string& parent, const DosGroup& group, std::set<std::string>& path) {
    if (!path.insert(group.symbol).second) return;  // a list that loops is walked once per path
    const bool dissolved = group.kind == 'B' && !IsRoot(group.symbol);
    if (dissolved) {
        QuietErrors quiet;
        DelTicker(group.symbol.c_str());
    } else {
        list.SetParentChild(parent.c_str(), group.symbol.c_str(), 1, 0);
    }
    if (group.kind == 'A' && std::find(collected_.begin(), collected_.end(), group.symbol) == collected_.end()) {
        collected_.push_back(group.symbol);
        MakeGroup(group.symbol);
    }
    const std::string& target = dissolved ? parent : group.symbol;
    for (std::size_t i = 0; i < group.members.size() && i < kMaxLinkedMembers && !progress_.Canceled(); ++i) {
        const std::string& member = group.members[i];
        progress_.SetLine3(group.symbol.c_str());
        if (!IsSafeFileStem(member.c_str())) continue;
        const auto found = bySymbol_.find(member);
        if (found != bySymbol_.end() && !IsRoot(member))
            Link(list, target, *found->second, path);
        else
            list.SetParentChild(target.c_str(), member == "CONXX" ? "CON" : member.c_str(), 1, 0);
    }
    path.erase(group.symbol);
}

void Conversion::ResetCollected() {
    progress_.SetLine1("Converting Groups");
    for (const std::string& symbol : collected_) {
        short first;
        {
            QuietErrors quiet;
            std::unique_ptr<Ticker> ticker(GetTicker(symbol.c_str(), TICKER_READ, ctUndefined));
            if (!ticker || ticker->isBad()) continue;
            first = ticker->GetFirstData();
        }
        // The header stays, the records go, by installing a finished copy;
        // a copy that cannot be installed leaves the group as it was.
        TempTicker copy(symbol.c_str(), 1);
        bool saved = false;
        if (!copy.isBad()) {
            copy.SetMarketCode("");
            copy.SetLastData(static_cast<short>(first - 1));
            copy.SetInterdayDate(static_cast<short>(first - 1));
            saved = copy.Save() != 0;
        }
        if (!saved) TOV_Log((symbol + " - Unable to Reset Group Data").c_str());
    }
}

int Conversion::Tags(const std::string& tickerPath) {
    progress_.SetTitle("Converting DOS Tag Lists");
    std::vector<std::string> files;
    {
        QuietErrors quiet;
        alignas(8) char state[TOV_FIND_STATE_SIZE];
        for (const char* name = TOV_FindFirst((tickerPath + "*.lst").c_str(), state); name; name = TOV_FindNext(state))
            files.emplace_back(name);
    }
    for (const std::string& file : files) {
        const std::string name = file.substr(0, file.rfind('.'));
        if (name.empty() || name.size() > 8 || !IsSafeFileStem(name.c_str())) continue;
        Select(name);
        progress_.SetLine1(("Converting Tag List " + name).c_str());
        std::string text;
        {
            QuietErrors quiet;
            const int handle = TOV_Open((tickerPath + file).c_str(), 1);
            if (handle < 1) {
                TOV_Log(("Unable to open DOS Tag List " + name).c_str());
                continue;
            }
            char buffer[4096];
            for (int got; (got = TOV_Read(handle, buffer, sizeof buffer)) > 0;) text.append(buffer, got);
            TOV_Close(handle);
        }
        DeleteList(name);
        QuietErrors quiet;
        UserList list(name.c_str(), 4, GetProjectPath());
        if (list.status != 0) continue;
        for (std::size_t at = 0; at < text.size();) {
            if (progress_.Canceled()) return 0;
            std::size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            // The first characters of a line only, as the DOS reader took them.
            std::string symbol = text.substr(at, std::min(end - at, kTagSymbolLength));
            at = end + 1;
            while (!symbol.empty() && (symbol.back() == '\r' || symbol.back() == ' ')) symbol.pop_back();
            if (!IsSafeFileStem(symbol.c_str())) continue;
            list.SetParentChild(name.c_str(), symbol.c_str(), 1, 0);
            std::unique_ptr<Ticker> ticker(GetTicker(symbol.c_str(), TICKER_READ, ctUndefined));
            if (!ticker || ticker->isBad() || !ticker->isActive()) list.ChangeStatus(symbol.c_str(), 0);
        }
    }
    return 1;
}

}  // namespace

int ConvertGroupListFromDosVOSK(HWND owner, char* groupPath, int resetCollected, char* tickerPath, int convertGroups,
                                int convertTags) {
    std::string groups = groupPath ? groupPath : "";
    if (!groups.empty() && groups.back() != '\\' && groups.back() != '/') groups += '\\';
    std::string tickers = tickerPath ? tickerPath : "";
    if (!tickers.empty() && tickers.back() != '\\' && tickers.back() != '/') tickers += '\\';
    ModelessDlgUtil progress(owner, 1);
    if (progress.isBad()) return 0;
    Conversion conversion(progress);
    int result = 1;
    if (convertGroups == 1) {
        const std::string file =
            (groups.empty() ? std::string(FirstLocalPath(GetGroupPaths())) : groups) + "GRPLIST.DAT";
        result = conversion.Groups(file);
        if (result && resetCollected && conversion.hasCollected()) conversion.ResetCollected();
    }
    if (result && convertTags) result = conversion.Tags(tickers);
    if (progress.Canceled()) result = 0;
    if (result && !conversion.selected.empty()) {
        WritePrivateProfileString("Dorvan", "List", conversion.selected.c_str(), "tov32.ini");
        char explore[16];
        GetPrivateProfileString("HALDORN", "EXPLORELIST", "", explore, sizeof explore, "ZAVIRIRO.INI");
        if (!explore[0])
            WritePrivateProfileString("HALDORN", "EXPLORELIST", conversion.selected.c_str(), "ZAVIRIRO.INI");
    }
    if (convertGroups == 1) PostTOVMessage(TickerChanged, nullptr);
    if (convertTags) PostTOVMessage(ListChanged, nullptr);
    return result;
}
