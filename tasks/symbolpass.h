// One pass of collected symbols over every list, shared by the removal and
// the status change across lists: a progress box, and each list's changes
// made as one write run that is kept only when the user did not cancel
// meanwhile, so a cancel or a kill leaves each list as it was or wholly done.
#pragma once

#include "tasks/api.h"

#include "platform/winmsg/window.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class UserList;

struct SymbolPass {
    const char* caption;
    std::function<bool(const std::string& stem)> skip;              // lists left alone
    std::function<bool(UserList& list, const char* symbol)> apply;  // true: the list changed
    // When set, each list's names are read in one walk first, and a symbol
    // the list does not hold is not applied but gives this. apply never links
    // a symbol, so one not held before the pass stays so. The walk costs about
    // a look-up per dozen entries: worth it for a pass of many symbols.
    std::optional<bool> unlisted;
    std::function<void(const std::string& stem)> changed;  // after a changed list's commit
};

HABLEN32_API void RunSymbolPass(HWND owner, const std::vector<std::string>& symbols, const SymbolPass& pass);
