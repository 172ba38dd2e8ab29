// List rename, the market check of a list delete, the settings keys that
// name a list, and the replacement of a symbol across every list.
#include "dbmanager/listrename.h"

#include "dbmanager/heirlist.h"
#include "dbmanager/msgbox.h"
#include "dbmanager/newname.h"
#include "dbmanager/prompts.h"
#include "dbmanager/typedsymbols.h"
#include "dbmanager/waitcursor.h"
#include "market/market.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/tokens.h"
#include "market/userlist.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/message.h"
#include "tasks/everylist.h"
#include "tasks/utilities.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Eight characters of a list name and the terminating null.
constexpr int kNameSize = 9;

// The caller's 9-byte name buffer.
void SetName(char* buffer, const std::string& name) { std::snprintf(buffer, kNameSize, "%s", name.c_str()); }

// The parts are joined as they are, so the project path must already end with its separator.
std::string ListPath(const std::string& name) { return std::string(GetProjectPath()) + name + ".lis"; }

void Refuse(const std::string& text) {
    DorvanBeep(MB_ICONSTOP);
    DorvanMessageBox(text.c_str(), MB_ICONSTOP, 170);
}

// A symbol that is not a ticker is an ordinary answer here, so the errors of the failed open are
// kept quiet. The ticker is opened only for the test and freed on return.
bool IsATicker(const char* symbol) {
    QuietErrors quiet;
    std::unique_ptr<Ticker> ticker(GetTicker(symbol, TICKER_READ, ctUndefined));
    return ticker && !ticker->isBad();
}

// The market directories in order, each ending as given.
std::vector<std::string> MarketDirectories() { return ll::ListItems(GetMarketPaths()); }

// The master list's markets, read before any of them is opened or deleted.
std::vector<std::string> Markets() { return MasterSymbolsOfClass(ctMarket); }

// The market of the symbol, when its breadth is computed from the named list.
std::unique_ptr<Market> ComputedFrom(const std::string& symbol, const char* list, int mode) {
    // The mode goes straight to GetTicker: a rename needs a writable market, while the delete
    // check only reads. The file name is compared with regard to case, and a market whose
    // DownLoad() is nonzero never counts as computed from a list.
    QuietErrors quiet;
    std::unique_ptr<Ticker> ticker(GetTicker(symbol.c_str(), mode, ctMarket));
    auto* market = dynamic_cast<Market*>(ticker.get());
    if (!market || market->isBad() || market->DownLoad() || std::strcmp(market->GetGrpFileName(), list) != 0)
        return nullptr;
    // Ownership moves to the Market pointer; without the release both pointers would delete the
    // same object.
    ticker.release();
    return std::unique_ptr<Market>(market);
}

std::string Format(const char* format, const char* a, const char* b = "", const char* c = "") {
    char text[600];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

}  // namespace

// With replace set, the symbol's links are rebuilt under newSymbol; with 0 they are only removed
// and newSymbol is not used. The result is 1 when the list shown in the window held the symbol,
// whatever happened in the others.
int CHeirList::ReplaceInAllLists(const char* symbol, const char* newSymbol, int replace) {
    int result = 0;
    const std::string shown = m_szListName;
    ForEachList([&](const ::ListFile& file) {
        std::unique_ptr<UserList> list = OpenProjectList(file.stem, 2);
        if (!list) return true;
        if (file.stem == shown) result = 0;
        bool changed = false;
        {
            // The run refers to the list, so its block must end before the list is destroyed
            // below. It is committed even when a link could not be removed, which keeps the links
            // already moved.
            TBtree::WriteRun run(*list);
            NODEKEEPER link{};
            // A link that cannot be removed ends the work in this list.
            bool stuck = false;
            // Each pass handles one parent link and must remove it, or the same link would be
            // found forever; stuck is what prevents that. If A stands under T with the children B
            // and C, replacing it by X adds T-X, then X-B and X-C while A-B and A-C go, and
            // removes T-A last.
            while (!stuck && list->FindSymbol(symbol, link)) {
                changed = true;
                if (file.stem == shown) result = 1;
                const std::string parent = link.parent;
                if (replace) list->SetParentChild(parent.c_str(), newSymbol, link.active, 0);
                NODEKEEPER child{};
                // Deleting the link just handled is what moves this loop on, since the first child
                // is asked for again each time.
                while (list->FirstChild(symbol, child)) {
                    if (replace) list->SetParentChild(newSymbol, child.symbol, child.active, 0);
                    if (!list->DelSingleParentChild(symbol, child.symbol)) {
                        stuck = true;
                        break;
                    }
                }
                if (!stuck && !list->DelSingleParentChild(parent.c_str(), symbol)) stuck = true;
            }
            run.commit();
        }
        list.reset();
        // Posted once the list is closed, so whoever reloads it does not meet the copy opened here
        // for writing.
        if (changed) PostTOVMessage(ListChanged, file.stem.c_str());
        return true;
    });
    return result;
}

// The name buffer holds the old name on entry and the new one only when 1 is returned; on a result
// of 0 it holds the old name again.
int CHeirList::RenameList(char* name) {
    const std::string old = name;
    for (;;) {
        // The dialog edits the caller's buffer itself, which is why the old name was copied first.
        CInputDlg prompt(this, "Rename List", Format("Rename List %s as:", old.c_str()).c_str(), name, kNameSize, 168);
        if (prompt.DoModal() != 1) {
            SetName(name, old);
            return 0;
        }
        // An empty or unchanged name leaves this chain at its end, where the old name is restored
        // and the rename stops. A forbidden character or a failed space check asks again instead,
        // with the typed text still in the buffer.
        if (!*name) {
            Refuse("Error - No list name entered!");
        } else if (old == name) {
            Refuse("Error - You did not change the name of the list!");
        } else if (!IsValidListName(name)) {
            Refuse("Error - A list name must not contain . / \\ : * or ?!");
            continue;
        } else if (!CheckForSpaces(name, 8, 0)) {
            continue;
        } else {
            break;
        }
        SetName(name, old);
        return 0;
    }
    const std::string renamed = name;
    // The old name goes back before the checks and file work, so their early returns need no
    // restoring of their own.
    SetName(name, old);
    if (IsATicker(renamed.c_str())) {
        Refuse(Format("Unable to Rename List!\n%s is a Ticker in your Master Ticker List.", renamed.c_str()));
        return 0;
    }
    {
        // The new name is to become a symbol inside this list, so it must not be one already. The
        // block closes the list before its file is renamed.
        std::unique_ptr<UserList> list = OpenProjectList(old, 2);
        if (!list) return 0;
        NODEKEEPER link{};
        if (list->FindSymbol(renamed.c_str(), link)) {
            Refuse(Format("Unable to Rename List.\n%s is already a symbol in your List.", renamed.c_str()));
            return 0;
        }
    }
    {
        QuietErrors quiet;
        if (TOV_Access(ListPath(renamed).c_str()) > 0) {
            Refuse(Format("Error - List %s already exists!", renamed.c_str()));
            return 0;
        }
        if (TOV_Rename(ListPath(old).c_str(), ListPath(renamed).c_str()) != 0) {
            Refuse("Error - Unable to rename List.");
            return 0;
        }
    }
    // This follows the file rename, so the walk meets the list under its new name and changes the
    // symbol inside it as well as in the lists that hold it as a group.
    ReplaceInAllLists(old.c_str(), renamed.c_str(), 1);
    PostTOVMessage(ListChanged, renamed.c_str());
    PostTOVMessage(ListChanged, old.c_str());
    PropagateListName(old.c_str(), renamed.c_str());
    // The markets first: a market opens only while its breadth file has the
    // name it records.
    {
        CWaitCursor wait;
        for (const std::string& symbol : Markets()) {
            std::unique_ptr<Market> market = ComputedFrom(symbol, old.c_str(), TICKER_READWRITE);
            if (!market || market->IsReadOnly()) continue;
            market->SetGrpFileName(renamed.c_str());
            // The market is closed before the message goes out, so a receiver can open the ticker
            // without meeting this writable one.
            market.reset();
            PostTOVMessage(TickerChanged, symbol.c_str());
        }
    }
    {
        QuietErrors quiet;
        for (const std::string& dir : MarketDirectories()) {
            const std::string from = dir + old + ".dat";
            if (TOV_Access(from.c_str()) < 0) continue;
            const std::string to = dir + renamed + ".dat";
            // Only the first directory that holds the old breadth file is dealt with. If the new
            // name is already taken there, both files stay as they are, and the search ends all
            // the same.
            if (TOV_Access(to.c_str()) < 0) TOV_Rename(from.c_str(), to.c_str());
            break;
        }
    }
    SetName(name, renamed);
    return 1;
}

// A No to the first question stops at once with 0, but markets deleted in earlier rounds stay
// deleted, so marketDeleted counts even then. A No to the second question keeps that market and
// goes on to the next.
int CheckListMarkets(const char* name, int* marketDeleted) {
    *marketDeleted = 0;
    for (const std::string& symbol : Markets()) {
        // The market returned here is a temporary that is closed as soon as the test is done, so
        // it is not open when DelTicker runs.
        if (!ComputedFrom(symbol, name, TICKER_READ)) continue;
        DorvanBeep(MB_ICONQUESTION);
        const std::string warning = Format("Warning - List %s is associated with Market %s.", name, symbol.c_str());
        if (DorvanMessageBox(Format("%s\nAre you sure you want to delete %s?", warning.c_str(), name).c_str(), MB_YESNO,
                             170) != IDYES)
            return 0;
        DorvanBeep(MB_ICONQUESTION);
        if (DorvanMessageBox(Format("Delete Market %s from your Master Ticker List?", symbol.c_str()).c_str(), MB_YESNO,
                             170) == IDYES) {
            QuietErrors quiet;
            if (DelTicker(symbol.c_str())) *marketDeleted = 1;
        }
    }
    return 1;
}

void DeleteListBreadthFile(const char* name) {
    QuietErrors quiet;
    for (const std::string& dir : MarketDirectories()) {
        const std::string path = dir + name + ".dat";
        if (TOV_Access(path.c_str()) < 0) continue;
        TOV_Delete(path.c_str());
        return;
    }
}

void PropagateListName(const char* oldName, const char* newName) {
    static const char* const kChart[] = {"EXPLORELIST", "TAGLIST", "PRINTLIST"};
    static const char* const kReports[] = {"DailyStock", "DailyGroup", "WeeklyStock", "WeeklyGroup",
                                           "Market",     "Index",      "MutualFund",  "RelativeIndex"};
    for (const char* key : kChart) ReplaceProfileValue("HALDORN", key, "ZAVIRIRO.INI", oldName, newName);
    for (const char* key : kReports) ReplaceProfileValue("LISTS", key, "ZUVIVO32.INI", oldName, newName);
}

int ReplaceProfileValue(const char* section, const char* key, const char* file, const char* oldName,
                        const char* newName) {
    char value[kNameSize];
    // A missing key reads as empty text. With oldName "TECH", a key holding "tech" is rewritten
    // and gives 1, while one holding "TECH2" is left alone and gives 0.
    GetPrivateProfileString(section, key, "", value, sizeof value, file);
    if (strcasecmp(value, oldName) != 0) return 0;
    WritePrivateProfileString(section, key, newName, file);
    return 1;
}
