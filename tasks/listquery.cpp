// The two list questions. Every list is opened read-only and closed before
// the next one is looked at.
#include "tasks/listquery.h"

#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/tickerfile.h"
#include "market/userlist.h"
#include "platform/base/fixedtext.h"
#include "tasks/everylist.h"

#include <cstring>
#include <string>

int DoesGroupExistInAnotherList(const char* symbol, char* listName) {
    int found = 0;
    ForEachList([&](const ListFile& list) {
        QuietErrors quiet;
        UserList open(list.file.c_str(), 1, GetProjectPath());
        NODEKEEPER link;
        if (open.status != 0 || !open.FindSymbol(symbol, link)) return true;
        char stem[9];  // what listName holds: a list's stem and its terminator
        ll::CopyText(stem, list.stem);
        std::memcpy(listName, stem, sizeof stem);
        found = 1;
        return false;
    });
    return found;
}

int ListIsATaggedList(const char* listName) {
    QuietErrors quiet;
    UserList list((std::string(listName) + ".lis").c_str(), 1, GetProjectPath());
    NODEKEEPER top, child;
    if (list.status != 0 || !list.TopSymbol(top)) return 1;
    for (const NODEKEEPER& member : list.Children(top.symbol))
        if (list.FirstChild(member.symbol, child)) return 0;
    return 1;
}
