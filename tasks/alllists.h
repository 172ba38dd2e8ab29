// Work over every user list of the project directory at once: removing
// symbols, setting their status, rewriting every list file, and computing
// the groups of one list. "Every list" is each "*.lis" file there, in the
// order the file services list them, named by its stem. Lists that cannot
// be opened are passed over silently, except by the rebuild, which logs them.
#pragma once

#include "tasks/api.h"

#include "platform/winmsg/window.h"

#include <set>
#include <string>
#include <vector>

class ModelessDlgUtil;
struct ListFile;
class UserList;

// Removes one symbol from every list in its constructor; the destructor
// copies the changed-lists text (started from the caller's) back. The two
// ints are not used.
class HABLEN32_API CDelSymInAllLists {
public:
    CDelSymInAllLists(std::string* changedLists, int, const char* symbol, int);
    ~CDelSymInAllLists();
    CDelSymInAllLists(const CDelSymInAllLists&) = delete;
    CDelSymInAllLists& operator=(const CDelSymInAllLists&) = delete;

private:
    std::string* callerText_;
    std::string text_;
};

// Collects symbols during a task and removes them from every list after it.
class HABLEN32_API CDelSymsInAllLists {
public:
    // post 0: the destructor copies the changed-lists text into the caller's;
    // else it posts ListChanged per changed list.
    CDelSymsInAllLists(HWND owner, std::string* changedLists, int post);
    explicit CDelSymsInAllLists(HWND owner);  // text ";", posting
    ~CDelSymsInAllLists();
    CDelSymsInAllLists(const CDelSymsInAllLists&) = delete;
    CDelSymsInAllLists& operator=(const CDelSymsInAllLists&) = delete;

    void AddSymbol(const char* symbol);
    // Each list's removals are one write run, kept only when not cancelled
    // meanwhile; a progress box "Deleting Symbols in Lists" shows them.
    void DeleteSymbolsInAllLists();
    void PostListChangedMessages();

private:
    HWND owner_;
    std::string* callerText_;
    std::string text_;
    int post_;
    std::vector<std::string> symbols_;
};

// Collects symbols during a task and sets their status in every list after
// it, except in the lists named by skipLists (';'-separated, compared
// case-sensitively).
class HABLEN32_API ChangeListStatuses {
public:
    ChangeListStatuses(HWND owner, std::string skipLists);
    ChangeListStatuses(const ChangeListStatuses&) = delete;
    ChangeListStatuses& operator=(const ChangeListStatuses&) = delete;

    void AddSymbol(const char* symbol);
    // status nonzero: active. Each list is one write run, posted
    // (ListChanged) as soon as it changed; a cancel keeps the list in hand as
    // it was and ends the walk.
    void ChangeSymbolsInAllLists(int status);

private:
    HWND owner_;
    std::string skip_;
    std::vector<std::string> symbols_;
};

// Sets one symbol's status (nonzero: active) in every list in its
// constructor; the destructor posts ListChanged per changed list, or copies
// the text into the caller's.
class HABLEN32_API CListStatus {
public:
    CListStatus(int status, const char* symbol);
    // The list named skipList is not changed.
    CListStatus(int status, const char* symbol, const char* skipList);
    // Starts from the caller's text and copies it back instead of posting.
    CListStatus(std::string* changedLists, int status, const char* symbol, int);
    // openList, already open in the caller as openListName, is changed
    // through that object.
    CListStatus(int status, const char* symbol, const char* openListName, UserList* openList);
    ~CListStatus();
    CListStatus(const CListStatus&) = delete;
    CListStatus& operator=(const CListStatus&) = delete;

private:
    void Scan(int status, const char* symbol);

    UserList* openList_ = nullptr;
    std::string listName_;
    int skip_ = 0;
    std::string text_ = ";";
    std::string* callerText_ = nullptr;
};

// Rewrites every list file: the pairs are copied in hierarchy order into a
// new list in a private scratch folder of the project directory, which is
// installed over the list when complete.
class HABLEN32_API CRebuildUserLists {
public:
    CRebuildUserLists(HWND owner, int disableOwner);
    ~CRebuildUserLists();
    CRebuildUserLists(const CRebuildUserLists&) = delete;
    CRebuildUserLists& operator=(const CRebuildUserLists&) = delete;

    // failed = 1 when cancelled; posts ListChanged per rebuilt list.
    void StartRebuild();

    int failed = 0;
    ModelessDlgUtil* progress = nullptr;

private:
    struct CopyWalk;
    // blank: the bytes of an empty list the copy starts from (empty: a create lays it out).
    int RebuildList(const ListFile& file, const std::string& folder, const std::string& blank);
    int CopyBelow(UserList& to, const char* parent, CopyWalk& walk);
};

// Recomputes every group of one list: 1 on success, -1 when the computation
// fails, -2 (after "Unable to find User List %s") when the list is missing.
HABLEN32_API int ComputeAllGroupsInList(const char* listName);
