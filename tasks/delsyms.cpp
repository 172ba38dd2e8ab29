// Removal of symbols from every list: one symbol at once, or the symbols a
// task collected.
#include "tasks/alllists.h"

#include "market/userlist.h"
#include "tasks/changedlists.h"
#include "tasks/everylist.h"
#include "tasks/symbolpass.h"

#include <cstring>
#include <memory>

namespace {

// A symbol as the 9-byte field of the suite's records holds it.
std::string SymbolField(const char* symbol) { return std::string(symbol, strnlen(symbol, 8)); }

}  // namespace

CDelSymInAllLists::CDelSymInAllLists(std::string* changedLists, int, const char* symbol, int)
    : callerText_(changedLists) {
    ChangedLists changed(changedLists ? *changedLists : std::string(";"));
    ForEachList([&](const ListFile& file) {
        std::unique_ptr<UserList> list = OpenProjectList(file.stem, 2);
        if (list && RemoveSymbolFromList(*list, symbol)) changed.Add(file.stem);
        return true;
    });
    text_ = changed.Text();
}

CDelSymInAllLists::~CDelSymInAllLists() {
    if (callerText_) *callerText_ = text_;
}

CDelSymsInAllLists::CDelSymsInAllLists(HWND owner, std::string* changedLists, int post)
    : owner_(owner), callerText_(changedLists), text_(changedLists ? *changedLists : ";"), post_(post) {}

CDelSymsInAllLists::CDelSymsInAllLists(HWND owner) : CDelSymsInAllLists(owner, nullptr, 1) {}

CDelSymsInAllLists::~CDelSymsInAllLists() {
    if (!post_) {
        if (callerText_) *callerText_ = text_;
    } else if (ChangedLists(text_).Any()) {
        PostListChangedMessages();
    }
}

void CDelSymsInAllLists::AddSymbol(const char* symbol) { symbols_.push_back(SymbolField(symbol)); }

void CDelSymsInAllLists::DeleteSymbolsInAllLists() {
    ChangedLists changed(text_);
    // The links of a list's symbols are read at once, from the first of them to the last.
    RunSymbolPass(owner_, symbols_,
                  {.caption = "Deleting Symbols in Lists",
                   .forList =
                       [](UserList& list, const TBtree::WriteRun& run, const std::vector<std::string>& symbols) {
                           auto removal = std::make_shared<UserList::Removal>(list, run, symbols);
                           return [removal](const char* symbol) { return removal->remove(symbol) != 0; };
                       },
                   .changed = [&](const std::string& stem) { changed.Add(stem); }});
    text_ = changed.Text();
}

void CDelSymsInAllLists::PostListChangedMessages() { ChangedLists(text_).Post(); }
