// Changes that move links as a whole: a symbol's state under its parents, a
// rename within one list, and a rename across every list of the project
// directory, which changes no list unless every list agrees and can be written.
#include "market/userlist.h"

#include "market/paths.h"
#include "platform/suiteio/files.h"

#include <cstdio>
#include <string>
#include <vector>

// Replaces the link's up key by the one of the other state in one run, so the
// link keeps one up key whatever fails.
int UserList::setLinkState(const NODEKEEPER& link, int active) {
    WriteRun run(*this);
    char from[kKeyBytes], to[kKeyBytes];
    makeLinkKey(from, link.active ? kUp : kUpInactive, link.parent, link.symbol, link.order);
    makeLinkKey(to, active ? kUp : kUpInactive, link.parent, link.symbol, link.order);
    return run.ok() && Insert(0, to, 0) != -1 && Delete(0, from, 0) != -1 && run.commit();
}

int UserList::ChangeStatus(const char* symbol, int active) {
    if (status) return 0;
    // One run: the links changed before the walk ends stay changed, whatever
    // it ends with, and a kill leaves none of them changed.
    WriteRun run(*this);
    const int result = ChangeStatus(parentLinks(symbol), active);
    return run.ok() && !run.commit() ? 0 : result;  // a list opened read-only changes nothing
}

// The links are read once: a changed key moves to the other run of up keys,
// out of the way of those still to come, which keep their order.
int UserList::ChangeStatus(const std::vector<NODEKEEPER>& links, int active) {
    if (status) return 0;
    for (const NODEKEEPER& link : links) {
        if (link.parent[0] != '\0' && (link.active != 0) == (active != 0)) continue;
        if (link.parent[0] == '\0' || !setLinkState(link, active)) return 0;
    }
    return 1;
}

int UserList::Rename(const char* oldName, const char* newName) {
    WriteRun run(*this);  // the check and every move, as one change of the file
    if (!run.ok() || !CanRename(oldName, newName)) return 0;
    int moved = 1;
    for (const NODEKEEPER& link : Children(oldName)) {
        moved &= removeLink(oldName, link.symbol, link.order);
        insertLink(newName, link.symbol, link.active, link.order);  // fails where the names merge
    }
    for (const NODEKEEPER& link : parentLinks(oldName)) {
        moved &= removeLink(link.parent, oldName, link.order);
        insertLink(link.parent, newName, link.active, link.order);
    }
    return run.commit() && moved;
}

namespace {

// The ".lis" files of the project directory, in directory order.
std::vector<std::string> ListFiles() {
    std::vector<std::string> files;
    std::string pattern = std::string(GetProjectPath()) + "*.lis";
    alignas(8) char state[TOV_FIND_STATE_SIZE];
    for (const char* name = TOV_FindFirst(pattern.c_str(), state); name; name = TOV_FindNext(state))
        files.emplace_back(name);
    return files;
}

// A list a rename could change: it opens for writing and is not read-only.
bool Writable(const std::string& file) {
    unsigned char attributes[4];
    std::string path = std::string(GetProjectPath()) + file;
    if (!TOV_Stat(path.c_str(), attributes) || (attributes[0] & 1)) return false;
    UserList list(file.c_str(), 2, GetProjectPath());
    return list.status == 0;
}

int Refuse(const std::string& file, char* failedList) {
    if (failedList) {
        std::string stem = file.substr(0, file.rfind('.'));
        std::snprintf(failedList, 256, "%s", stem.c_str());
    }
    return 0;
}

}  // namespace

int RenameSymbolInAList(const char* listFile, const char* oldName, const char* newName, int checkOnly) {
    UserList list(listFile, checkOnly ? 1 : 2, GetProjectPath());
    if (list.status) return 0;
    return checkOnly ? list.CanRename(oldName, newName) : list.Rename(oldName, newName);
}

int RenameSymbolInAllLists(const char* oldName, const char* newName, char* failedList) {
    std::vector<std::string> files = ListFiles();
    for (const std::string& file : files)
        if (!RenameSymbolInAList(file.c_str(), oldName, newName, 1) || !Writable(file)) return Refuse(file, failedList);
    for (const std::string& file : files)
        if (!RenameSymbolInAList(file.c_str(), oldName, newName, 0)) return Refuse(file, failedList);
    return 1;
}
