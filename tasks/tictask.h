// CTictask, the base of every bulk maintenance task: it walks explicit
// symbols, the members of user lists or the whole master list, filters each
// symbol by class and status, opens its ticker, calls DoTask and closes it.
// While DoTask runs, `current` describes the symbol and how it was reached.
#pragma once

#include "tasks/api.h"

#include "market/masterlist.h"
#include "market/ticker.h"
#include "market/userlist.h"
#include "tasks/dlgutil.h"
#include "tasks/taskstruct.h"

#include <functional>
#include <string>
#include <vector>

// The symbol being processed: the list and parent it was reached through
// (empty in modes 0 and 2) and its master record.
struct TicTaskCurrent {
    char listName[9];
    char parentName[9];
    char tickerName[9];
    SymDesc record;
};

class HABLEN32_API CTictask {
public:
    CTictask(TicTaskStruct* task, int init);  // disables the owner, owns the master list
    CTictask(TicTaskStruct* task, int init, int disableOwner);
    // ownsMasterList 0: the derived task supplies masterList and keeps it.
    CTictask(TicTaskStruct* task, int init, int disableOwner, int ownsMasterList);
    virtual ~CTictask();
    CTictask(const CTictask&) = delete;
    CTictask& operator=(const CTictask&) = delete;

    // Runs the task with a progress dialog of its own over window.
    void StartTask(HWND window, int limitDepth);
    // Runs the task with the caller's dialog, which it neither makes nor closes.
    void StartTaskWithModelessDlg(ModelessDlgUtil* dialog, int limitDepth);

    void ProcessTicker(const char* symbol);
    int CanWeDoTheTaskOnThisTicker(ClassType type, int active);
    // The depth-limited walk below a list's top (depths 1 to maxLevel + 1;
    // groups at depth 1 are walked through but not processed).
    int SetLimitations(const char* top);
    int TraverseGroupListWithLimit(const char* parent, int level);

    // Lines 1 to 4 of the progress dialog.
    void SetSearchingLine(const char* text);
    void SetTickerLine(const char* text);
    void SetActionLine(const char* text);
    void SetActionLine2(const char* text);

    // Posts TickerChanged: with the caller's symbols after a mode-0 run of at
    // most 11 tickers (when they fit the message), else without text.
    void PostTOVTickerChangedMessage();

    // Results the caller reads after the run. `cancelled` is the flag a host
    // watches while the task runs (it takes the member's address).
    int tickerError = 0;
    int stopped = 0;
    int cancelled = 0;

    Ticker* ticker = nullptr;  // owned while set
    MasterList* masterList = nullptr;
    int masterIndex = 0;
    int tickerCount = 0;
    TicTaskCurrent current{};
    TicTaskStruct* taskStruct;
    HWND owner = nullptr;
    UserList* userList = nullptr;
    int limitDepth = 0;
    int maxLevel = 0;
    int disableOwner;
    ModelessDlgUtil* progress = nullptr;
    int ownsMasterList;

    // The walk, in the order of its virtual slots; derived tasks may replace any.
    virtual int TraverseGroupList(const char* parent);
    virtual int OpenMasterList();
    virtual void DoMasterList();
    virtual void DoListOfUserListsOfTickers();
    virtual void DoUserListofTickers(const char* listName);
    virtual void OpenTicker(const char* symbol);
    virtual void CloseMasterList();
    virtual void DoTask() = 0;

protected:
    // Nonzero when the dialog reports cancel (handling one pending event) or
    // the task was cancelled.
    int CancelTest();
    // Logs the text and shows it in an error box over the owner.
    void ReportError(const char* text);
    // The start of a list's walk: line 1, the list's name in `current` and
    // userList opened in the record's list mode; a missing list or one that
    // cannot be opened is reported and stops the run. 1 when userList is open.
    int OpenTaskList(const char* listName);
    // Frees userList and clears the list name.
    void CloseTaskList();
    // The list's current record, its symbol ended.
    static SymDesc CurrentRecord(MasterList& list);
    // Makes the record current and processes it when the filters accept it.
    void VisitMasterRecord(const SymDesc& record);
    // Every record of the list in the order of the index, read in one pass
    // over the records (DBASE::ReadInOrder): a walk of the index reads each
    // record through its entry.
    static std::vector<SymDesc> ReadRecords(MasterList& list, int index);

private:
    class PathGuard;

    // A symbol or list name cut to the 8 characters a name field holds.
    static void CopyName(char (&target)[9], const char* name);

    void Dispatch();
    void DoSymbols();
    // Looks the symbol up, keeps its record in `current` and processes it
    // when accepted; groups are refused when skipGroups is set.
    void VisitChild(const NODEKEEPER& link, bool skipGroups);
    int WalkBelow(const char* parent, const std::function<int(const std::string&)>& descend);

    std::vector<std::string> walkPath;  // symbols being walked below, top first
};
