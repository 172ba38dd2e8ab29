// The database manager's bulk maintenance tasks, each a CTictask: the
// caller fills a TicTaskStruct with the user's choice, constructs the task
// on it, calls its starter and destroys it. A starter writes its title into
// the record's name and changes the fields it forces; it tells the other
// programs afterwards what changed. Every starter runs without depth limit.
#pragma once

#include "tasks/api.h"

#include "market/masterlist.h"
#include "platform/base/fixedtext.h"
#include "tasks/changedlists.h"
#include "tasks/tictask.h"

#include <string>
#include <vector>

class ChangeListStatuses;

// Deletes the stocks whose last date is on or before a cut-off (inactive ones
// too), optionally removing each from every list; posts TickerChanged
// without text and ListChanged per changed list.
class HABLEN32_API DeleteOldTickers : public CTictask {
public:
    DeleteOldTickers(TicTaskStruct* task, int init, int disableOwner);
    void StartDeleteTickers(HWND window, short cutoff, int removeFromLists);

    void DoMasterList() override;
    void DoTask() override;

    int cutoff = 0;
    SymDesc record{};
    int removeFromLists = 0;
    ChangedLists changedLists{""};
};

// kind 0: set the index on every selected ticker; 1: only where none is
// set; 2: clear it on every ticker but markets, then as 0; 3: only clear.
class HABLEN32_API SetRSIndexes : public CTictask {
public:
    SetRSIndexes(TicTaskStruct* task, int init, int disableOwner);
    void StartRSIChanges(HWND window, int kind, const char* index);
    void DoTask() override;  // the clearing pass
};

class HABLEN32_API StoreRSIIndexes : public CTictask {
public:
    StoreRSIIndexes(TicTaskStruct* task, int init);
    void StoreRSIChanges(HWND window, int kind, const char* index);
    void DoTask() override;

    int kind = 0;
    char index[12]{};
};

// The kinds of SetRSIndexes; the value set is the group or sector a member
// is listed under in the selected lists.
class HABLEN32_API SetRSTickers : public CTictask {
public:
    SetRSTickers(TicTaskStruct* task, int init, int disableOwner);
    void StartRSChanges(HWND window, int kind);
    void DoTask() override;  // the clearing pass

    int kind = 0;
};

class HABLEN32_API StoreRSTickers : public CTictask {
public:
    StoreRSTickers(TicTaskStruct* task, int init);
    void StoreRSChanges(HWND window, int kind);
    void DoTask() override;

    int kind = 0;
};

class HABLEN32_API ClearUserCodes : public CTictask {
public:
    ClearUserCodes(TicTaskStruct* task, int init, int disableOwner);
    void StartClearCodes(HWND window);  // posts nothing
    void DoTask() override;
};

// Removes the inactive members of the selected lists with everything listed
// below them; each list's pass is one write run, kept unless cancelled.
class HABLEN32_API RemoveInactiveTickers : public CTictask {
public:
    RemoveInactiveTickers(TicTaskStruct* task, int init, int disableOwner);
    void StartRemoveInactiveTickers(HWND window);
    void DoUserListofTickers(const char* listName) override;
    void DoTask() override {}

private:
    int Remove(const char* parent, int ancestorInactive, std::vector<std::string>& path);
};

// Sets the active status (nonzero active) of the selected tickers, inactive
// ones included, then of the same symbols in every list.
class HABLEN32_API ChangeStatus : public CTictask {
public:
    ChangeStatus(TicTaskStruct* task, int init, int disableOwner);
    void StartStatusChanges(HWND window, int status);
    void DoTask() override;

    int status = 0;
    ChangeListStatuses* lists = nullptr;
};

// Moves the first date of the selected tickers; a ticker whose date cannot
// be moved is logged ("%s - Unable to Change Start Date") and sets tickerError.
class HABLEN32_API ChangeDates : public CTictask {
public:
    ChangeDates(TicTaskStruct* task, int init, int disableOwner);
    void StartDateChanges(HWND window, short firstDate);
    void DoTask() override;

    int firstDate = 0;
};

// The market-ticker list, [KESTRA] MARKET of the system settings file (a
// ';'-list of any length), edited for one deletion or rename and written
// back by the destructor.
class HABLEN32_API CheckMarketTickers {
public:
    CheckMarketTickers();
    ~CheckMarketTickers();
    CheckMarketTickers(const CheckMarketTickers&) = delete;
    CheckMarketTickers& operator=(const CheckMarketTickers&) = delete;

    // Removes every entry equal to the symbol (case-sensitive); 1.
    int DeleteTicker(const char* symbol);
    // Replaces every entry equal to oldSymbol by newSymbol; 1.
    int RenameMarketTicker(const char* newSymbol, const char* oldSymbol);

    const std::string& List() const { return list_; }

private:
    void Edit(const char* symbol, const char* replacement);

    std::string list_;
    int writeBack_ = 1;
};
