// The walk over the project directory's list files. The names are taken
// before the first visit, so a visitor may create or delete lists.
#include "tasks/everylist.h"

#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/userlist.h"
#include "platform/suiteio/files.h"

#include <vector>

void ForEachList(const std::function<bool(const ListFile&)>& visit) {
    std::vector<ListFile> lists;
    {
        QuietErrors quiet;
        const std::string pattern = std::string(GetProjectPath()) + "*.lis";
        alignas(8) char state[TOV_FIND_STATE_SIZE];
        for (const char* name = TOV_FindFirst(pattern.c_str(), state); name; name = TOV_FindNext(state)) {
            const std::string file = name;
            const std::string stem = file.substr(0, file.rfind('.'));
            if (!stem.empty()) lists.push_back({file, stem});
        }
    }
    for (const ListFile& list : lists)
        if (!visit(list)) return;
}

std::unique_ptr<UserList> OpenProjectList(const std::string& stem, int mode) {
    QuietErrors quiet;
    auto list = std::make_unique<UserList>((stem + ".lis").c_str(), mode, GetProjectPath());
    if (list->status != 0) return nullptr;
    return list;
}
