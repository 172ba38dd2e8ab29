// One pass of collected symbols over every list, shared by the removal and
// the status change across lists: a progress box, and each list's changes
// made as one write run that is kept only when the user did not cancel
// meanwhile, so a cancel or a kill leaves each list as it was or wholly done.
#pragma once

#include "tasks/api.h"

#include "platform/recfile/tbtree.h"
#include "platform/winmsg/window.h"

#include <functional>
#include <string>
#include <vector>

class UserList;
struct NODEKEEPER;

struct SymbolPass {
    const char* caption = nullptr;
    std::function<bool(const std::string& stem)> skip{};              // lists left alone
    std::function<bool(UserList& list, const char* symbol)> apply{};  // true: the list changed
    // When set, each list's links are read in one walk first, and a symbol
    // (of up to 8 characters) is applied through this with its links as
    // read; one the list does not hold is not applied but gives unlisted, and
    // one met again goes through apply. apply never links a symbol, so one not
    // held before the pass stays so. The walk costs about a look-up per dozen
    // entries: worth it for a pass of many symbols.
    std::function<bool(UserList& list, const std::vector<NODEKEEPER>& links)> applyLinks{};
    bool unlisted = false;
    // When set, in place of apply and applyLinks: made at the start of each
    // list inside its write run, with the pass's symbols, and applied to each
    // symbol in turn.
    std::function<std::function<bool(const char* symbol)>(UserList& list, const TBtree::WriteRun& run,
                                                          const std::vector<std::string>& symbols)>
        forList{};
    std::function<void(const std::string& stem)> changed{};  // after a changed list's commit
};

HABLEN32_API void RunSymbolPass(HWND owner, const std::vector<std::string>& symbols, const SymbolPass& pass);
