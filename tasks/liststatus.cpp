// Setting symbols' status in every list: the symbols a task collected, or
// one symbol at once.
#include "tasks/alllists.h"

#include "market/userlist.h"
#include "platform/suiteio/message.h"
#include "tasks/changedlists.h"
#include "tasks/everylist.h"
#include "tasks/symbolpass.h"

#include <cstring>
#include <memory>

namespace {

// True when the ';'-separated names hold the stem (case-sensitive).
bool Names(const std::string& names, const std::string& stem) {
    // Separators on both sides make only whole names match: "B" is found in "A;B" but not in "AB".
    return (";" + names + ";").find(";" + stem + ";") != std::string::npos;
}

}  // namespace

ChangeListStatuses::ChangeListStatuses(HWND owner, std::string skipLists)
    : owner_(owner), skip_(std::move(skipLists)) {}

// Takes at most 8 characters, so a full 8-byte field without a NUL can be passed.
void ChangeListStatuses::AddSymbol(const char* symbol) { symbols_.emplace_back(symbol, strnlen(symbol, 8)); }

void ChangeListStatuses::ChangeSymbolsInAllLists(int status) {
    RunSymbolPass(
        owner_, symbols_,
        {.caption = "Changing Ticker Status in Lists",
         .skip = [this](const std::string& stem) { return Names(skip_, stem); },
         .apply = [status](UserList& list, const char* symbol) { return list.ChangeStatus(symbol, status) != 0; },
         .applyLinks = [status](UserList& list,
                                const std::vector<NODEKEEPER>& links) { return list.ChangeStatus(links, status) != 0; },
         .unlisted = true,  // a status change over no link succeeds
         .changed = [](const std::string& stem) { PostTOVMessage(ListChanged, stem.c_str()); }});
}

CListStatus::CListStatus(int status, const char* symbol) { Scan(status, symbol); }

CListStatus::CListStatus(int status, const char* symbol, const char* skipList) : listName_(skipList), skip_(1) {
    Scan(status, symbol);
}

// Continues the caller's text of changed lists, so several scans can add to one text. With a null
// pointer it starts from ";" and the destructor posts instead. The last int is not used.
CListStatus::CListStatus(std::string* changedLists, int status, const char* symbol, int)
    : text_(changedLists ? *changedLists : ";"), callerText_(changedLists) {
    Scan(status, symbol);
}

// The list the caller already has open is changed through openList, not opened a second time.
CListStatus::CListStatus(int status, const char* symbol, const char* openListName, UserList* openList)
    : openList_(openList), listName_(openListName) {
    Scan(status, symbol);
}

// Changes are made known only here: a caller's text is updated and nothing is posted, otherwise
// the changed lists are posted if there are any.
CListStatus::~CListStatus() {
    if (callerText_)
        *callerText_ = text_;
    else if (ChangedLists(text_).Any())
        ChangedLists(text_).Post();
}

void CListStatus::Scan(int status, const char* symbol) {
    ChangedLists changed(text_);
    ForEachList([&](const ListFile& file) {
        UserList* list = nullptr;
        std::unique_ptr<UserList> opened;
        // The named list is either skipped or reached through openList_; a null openList_ means it
        // is passed over below.
        if (!listName_.empty() && file.stem == listName_) {
            if (skip_) return true;
            list = openList_;
        } else {
            opened = OpenProjectList(file.stem, 2);
            list = opened.get();
        }
        // A list counts as changed only when ChangeStatus returns nonzero. One that did not open
        // is passed over, and the walk goes on to the last list.
        if (list && list->status == 0 && list->ChangeStatus(symbol, status)) changed.Add(file.stem);
        return true;
    });
    text_ = changed.Text();
}
